/*
 * Drives the engine from a recorded attempt through its input hook. begin must succeed first, then
 * step runs until done, then finish sends the closing events. Within a step m_Current points at
 * the frame being played, and the hook swaps that frame's input and m_Screen for the device's own.
 */
#include "sim/ReplayPlayer.h"

#include "game/PlayerOptions.h"
#include "game/SaveController/PlaySnapshot.h"
#include "game/Scenes/SettingsPanelScript.h"

// The replay is held by reference and the hook captures this object, so the replay must outlive
// the player, and the destructor must take the hook out.
ReplayPlayer::ReplayPlayer(engine::Engine& engine, const Replay& replay) : m_Engine(engine), m_Replay(replay) {
    m_Engine.setInputHook([this](engine::Input& input) {
        // The backend has just measured its own screen and read its own device: both give way.
        m_Engine.screen() = m_Screen;
        // Between steps there is no current frame: the input is left as it came, while the screen
        // is still replaced.
        if (m_Current != nullptr) input = m_Current->input;
    });
}

ReplayPlayer::~ReplayPlayer() { m_Engine.setInputHook(nullptr); }

std::string ReplayPlayer::begin() {
    m_Screen = m_Replay.screen;
    m_Engine.screen() = m_Screen;
    const std::string problem = PlaySnapshot::check(m_Replay.startState.data(), m_Replay.startState.size());
    if (!problem.empty()) return "its start state can't be used: " + problem;
    SettingsPanelScript::m_ControlTypeIndex = m_Replay.controlType;
    PlayerOptions::g_DragSensitivity = m_Replay.dragSensitivity;
    // A player's own stage is laid out from the grid the replay carries, as a TEST.
    if (m_Replay.hasGrid) GC::m_GameController->m_MyStages.play().resume(*GC::m_GameController, m_Replay.grid);
    // Restored after the grid is laid out, so the recorded state has the last word.
    PlaySnapshot::restoreExactly(m_Replay.startState.data(), m_Replay.startState.size());
    m_Next = 0;
    return "";
}

void ReplayPlayer::apply(engine::Engine::AppEvent event) {
    switch (event) {
        case engine::Engine::AppEvent::PAUSE: m_Engine.pauseApp(true); break;
        case engine::Engine::AppEvent::RESUME: m_Engine.pauseApp(false); break;
        case engine::Engine::AppEvent::QUIT: m_Engine.quitApp(); break;
    }
}

void ReplayPlayer::step() {
    if (done()) return;
    // The count moves on before the engine steps, so framesPlayed already includes the frame under
    // way.
    const ReplayFrame& frame = m_Replay.frames[m_Next++];
    for (int e = 0; e < frame.appEventCount; ++e) apply(frame.appEvents[e]);
    if (frame.screenChanged) m_Screen = frame.screen;
    m_Current = &frame;
    m_Engine.step();
    m_Current = nullptr;
}

void ReplayPlayer::finish() {
    for (engine::Engine::AppEvent e : m_Replay.trailingEvents) apply(e);
}
