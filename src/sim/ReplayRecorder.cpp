/*
 * Watches the game's state from the input hook and turns each attempt into a Replay. onInput
 * decides, frame by frame, whether to finish, begin or add a frame; onAppEvent gathers events in
 * m_Pending until the next frame takes them. finish closes the replay and hands it to the
 * callback.
 */
#include "sim/ReplayRecorder.h"

#include "game/GameControllerScript.h"
#include "game/GameVersion.h"
#include "game/SaveController/PlaySnapshot.h"
#include "game/PlayerOptions.h"
#include "game/Scenes/SettingsPanelScript.h"
#include "sim/PlayStateHash.h"

namespace {
using State = GC::GameState;

// Twenty minutes of frames are kept without growing the list in the frame step.
constexpr size_t RESERVED_FRAMES = 20 * 60 * 60;

bool inAttempt(State s) {
    return s == State::PLAY_____TOUCH_WAIT || s == State::PLAY_____PLAYING || s == State::PAUSE ||
           s == State::GET_ITEM_____ITEM_SELECT;
}

// Compared exactly, floats too, so the smallest change is recorded.
bool sameScreen(const engine::Screen& a, const engine::Screen& b) {
    return a.width == b.width && a.height == b.height && a.dpi == b.dpi && a.safeArea.x == b.safeArea.x &&
           a.safeArea.y == b.safeArea.y && a.safeArea.width == b.safeArea.width &&
           a.safeArea.height == b.safeArea.height;
}
}  // namespace

ReplayRecorder::ReplayRecorder(engine::Engine& engine, Finished finished, bool hook)
    : m_Engine(engine), m_Finished(std::move(finished)), m_Hooked(hook) {
    // Clearing the list in begin keeps this capacity, so one reservation serves later attempts as
    // well.
    m_Replay.frames.reserve(RESERVED_FRAMES);
    if (!hook) return;
    m_Engine.setInputHook([this](engine::Input& input) { onInput(input); });
    m_Engine.setAppEventHook([this](engine::Engine::AppEvent event) { onAppEvent(event); });
}

ReplayRecorder::~ReplayRecorder() {
    if (!m_Hooked) return;
    m_Engine.setInputHook(nullptr);
    m_Engine.setAppEventHook(nullptr);
}

void ReplayRecorder::begin() {
    const GC& gc = *GC::m_GameController;
    m_Replay.gameVersion = GAME_VERSION;
    m_Replay.controlType = SettingsPanelScript::m_ControlTypeIndex;
    m_Replay.dragSensitivity = PlayerOptions::g_DragSensitivity;
    m_Replay.editor = m_Engine.platform().isEditor();
    m_Replay.screen = m_Engine.screen();
    m_Replay.frames.clear();
    m_Replay.trailingEvents.clear();
    PlaySnapshot::capture(m_Replay.startState, gc.m_CurrentGameState, gc.m_PreviousGameState,
                          m_Engine.platform().unixTimeNow());
    m_Replay.hasGrid = gc.isCustomStageActive();
    if (m_Replay.hasGrid) m_Replay.grid = gc.m_MyStages.play().grid();
    // The start screen counts as already known, so the first frame carries a screen only if it
    // differs from the one in the header.
    m_LastScreen = m_Engine.screen();
    m_Pending.appEventCount = 0;
    m_Recording = true;
}

void ReplayRecorder::onInput(engine::Input& input) {
    const GC* gc = GC::m_GameController;
    if (gc == nullptr) return;
    const State state = gc->m_CurrentGameState;
    // The attempt ended in an earlier frame, so this input is not part of it and the hash is taken
    // before the input is recorded.
    if (m_Recording && !inAttempt(state)) finish();
    // Cleared only outside an attempt. Otherwise a player who waits out the hour before the launch
    // would set off a second recording, as the state still matches the start condition below.
    if (!inAttempt(state)) m_PastLimit = false;
    if (!m_Recording && !m_PastLimit && state == State::PLAY_____TOUCH_WAIT &&
        gc->m_PreviousGameState == State::PLAY_____START) {
        // There is no return here: the input that found the stage ready becomes frame 0, on top of
        // the state just captured.
        begin();
    }
    if (!m_Recording) return;
    if (m_Replay.frames.size() >= Replay::MAX_FRAMES) {
        // What a replay may hold: the attempt goes on unrecorded, its first hour kept.
        m_Engine.log().debug("replay: the attempt has run for an hour; the replay keeps that hour and stops there");
        m_PastLimit = true;
        finish();
        return;
    }
    ReplayFrame frame = m_Pending;
    m_Pending.appEventCount = 0;
    frame.input = input;
    frame.screenChanged = !sameScreen(m_Engine.screen(), m_LastScreen);
    if (frame.screenChanged) {
        frame.screen = m_Engine.screen();
        m_LastScreen = frame.screen;
    }
    m_Replay.frames.push_back(frame);
}

void ReplayRecorder::onAppEvent(engine::Engine::AppEvent event) {
    if (!m_Recording) return;
    // Queued before the finish below, so a quit ends up among the trailing events.
    if (m_Pending.appEventCount < ReplayFrame::MAX_APP_EVENTS) m_Pending.appEvents[m_Pending.appEventCount++] = event;
    if (event == engine::Engine::AppEvent::QUIT) finish();
}

// Events still pending had no frame after them, so they become the trailing ones. The callback
// gets a reference to the recorder's own replay, which the next begin fills anew; a receiver that
// needs it longer must copy it.
void ReplayRecorder::finish() {
    if (!m_Recording) return;
    m_Recording = false;
    m_Replay.trailingEvents.assign(m_Pending.appEvents, m_Pending.appEvents + m_Pending.appEventCount);
    m_Pending.appEventCount = 0;
    m_Replay.finalHash = PlayStateHash::now();
    if (m_Finished) m_Finished(m_Replay);
}
