#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ReplaySpeed.h"
#include "engine/web/WebApp.h"
#include "sim/Replay.h"
#include "sim/ReplayBanner.h"
#include "sim/ReplayPlayer.h"

// A replay watched in the page, as `brickstorm --replay FILE` shows it in the window: a page
// of its own (started for it, on a data folder in memory), the recorded screen, pause, a
// frame step and five speeds, by keys, a controller, a tap on the game (pause and go on) or
// the page's bar of buttons (js/replays.js), and at the end whether the final state hash is
// the recorded one.
class WebReplayViewer {
public:
    enum class Control { PAUSE, STEP, SLOWER, FASTER, END };

    explicit WebReplayViewer(engine::WebApp& app) : m_App(app) {}
    WebReplayViewer(const WebReplayViewer&) = delete;
    WebReplayViewer& operator=(const WebReplayViewer&) = delete;

    // Reads the replay (by the reader every program uses) before the game starts, and gives
    // the page its screen; false with the reason logged when it can't be played.
    bool load(const uint8_t* data, size_t size);
    // Once the game is built: the start state in place, the page's presses, keys and frames.
    void begin();
    void control(Control control);
    void draw(engine::OverlayCanvas& canvas, const engine::Screen& screen) const;
    // For the debug hook, as JSON.
    std::string stateJson() const;

private:
    void frame();
    void end();
    void tellPage() const;
    std::string line() const;

    engine::WebApp& m_App;
    Replay m_Replay;
    std::unique_ptr<ReplayPlayer> m_Player;
    ReplaySpeed m_Speed;
    ReplayBanner::Device m_InUse = ReplayBanner::Device::TOUCH;
    std::string m_Error;
    bool m_Finished = false;
    uint64_t m_FinalHash = 0;
};
