#pragma once

#include <string>

#include "ReplaySpeed.h"
#include "engine/web/WebApp.h"
#include "sim/InstantReplay.h"
#include "sim/ReplayBanner.h"
#include "sim/ReplayRecorder.h"

class AdOverlay;

// The page's replays while the player plays, as the window has them: every attempt at a
// stage recorded and handed to the page's storage (js/replays.js keeps the latest few), and
// the last seconds again after a lost ball (the play panel's REPLAY button or R; R, Escape, a
// tap or a controller's B end it), at 0.25x with its line over the game.
class WebPlayReplays {
public:
    WebPlayReplays(engine::WebApp& app, AdOverlay& ads);
    WebPlayReplays(const WebPlayReplays&) = delete;
    WebPlayReplays& operator=(const WebPlayReplays&) = delete;

    // Once the game is built: takes the engine's input and application hooks, the page's
    // presses and keys (the ads' overlay gets those the replay leaves), and the loop's frame.
    void install();
    // Over the game, after the ads' overlay: the instant replay's line while it plays.
    void draw(engine::OverlayCanvas& canvas, const engine::Screen& screen) const;
    // For the debug hook: the instant replay and the attempts recorded, as JSON.
    std::string stateJson() const;

private:
    void frame();
    void keep(const Replay& replay);
    bool press(engine::Vec2 pixel);
    bool key(engine::Key key);
    bool pageKey(const char* key);
    void showButtons();

    engine::WebApp& m_App;
    AdOverlay& m_Ads;
    InstantReplay m_Instant;
    ReplayRecorder m_Recorder;
    ReplaySpeed m_InstantSpeed{0};
    ReplayBanner::Device m_InUse = ReplayBanner::Device::TOUCH;
    bool m_StartAsked = false;
    bool m_StopAsked = false;
    bool m_Wired = false;
    int m_MenuShown = -1;  // what the page was last told about its replays button
    int m_Kept = 0;
    size_t m_LastKeptBytes = 0;
    uint64_t m_LastKeptHash = 0;
};
