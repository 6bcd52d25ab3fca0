#pragma once

#include <functional>

#include "engine/Engine.h"
#include "sim/Replay.h"

// Records attempts at stages as replays: from the frame after a stage starts (the game waits
// for the launch) to the frame in which it is cleared, lost or left, every frame's input as the
// game read it and the application's pauses between frames. Hooks itself into the engine's
// input and application events; one recorder (or player) at a time. An attempt longer than
// Replay::MAX_FRAMES is handed on when it reaches them, and the rest of it is not recorded.
class ReplayRecorder {
public:
    using Finished = std::function<void(const Replay& replay)>;

    // Hooks itself into the engine unless `hook` is false: then the owner passes the engine's
    // input and events on to onInput and onAppEvent (with other users of the hooks).
    ReplayRecorder(engine::Engine& engine, Finished finished, bool hook = true);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    bool recording() const { return m_Recording; }
    // Ends the attempt under way as it stands and hands it on (at the end of a run).
    void finish();

    void onInput(engine::Input& input);
    void onAppEvent(engine::Engine::AppEvent event);

private:
    void begin();

    engine::Engine& m_Engine;
    Finished m_Finished;
    bool m_Hooked;
    Replay m_Replay;
    bool m_Recording = false;
    bool m_PastLimit = false;  // the attempt under way outlasted Replay::MAX_FRAMES
    ReplayFrame m_Pending;  // application events since the last frame
    engine::Screen m_LastScreen;
};
