#pragma once

#include <cstddef>
#include <string>

#include "engine/Engine.h"
#include "sim/Replay.h"

// Plays a replay into a started game: the start state back, then frame by frame the
// application's events and the recorded input in place of the device's. The screen is the
// recorded one throughout, so every press lands where it landed. Hooks itself into the
// engine's input; one player (or recorder) at a time.
class ReplayPlayer {
public:
    ReplayPlayer(engine::Engine& engine, const Replay& replay);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // Puts the start state in place; empty, or why the replay can't be played here. The
    // platform must already be in the recorded editor mode (see Replay::editor).
    std::string begin();
    // One recorded frame: its application events, then engine.step() with its input.
    void step();
    // After the last frame: the application events that ended the recording.
    void finish();

    bool done() const { return m_Next >= m_Replay.frames.size(); }
    size_t framesPlayed() const { return m_Next; }
    size_t frameCount() const { return m_Replay.frames.size(); }

private:
    void apply(engine::Engine::AppEvent event);

    engine::Engine& m_Engine;
    const Replay& m_Replay;
    size_t m_Next = 0;
    engine::Screen m_Screen;
    const ReplayFrame* m_Current = nullptr;
};
