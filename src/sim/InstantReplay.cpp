#include "sim/InstantReplay.h"

#include "game/GameControllerScript.h"
#include "game/SaveController/PlaySnapshot.h"
#include "game/SaveController/SaveController.h"
#include "game/SoundController/SoundController.h"

namespace {
using State = GC::GameState;

bool inAttempt(State s) {
    return s == State::PLAY_____TOUCH_WAIT || s == State::PLAY_____PLAYING || s == State::PAUSE ||
           s == State::GET_ITEM_____ITEM_SELECT;
}

// Each mode's current-stage and highest-stage counters, visited in one order.
template <typename Visit>
void forEachProgressCounter(Visit visit) {
    size_t k = 0;
    for (int l = 0; l < 4; ++l) {
        for (int d = 0; d < 3; ++d) {
            const auto layout = static_cast<GC::Layout>(l);
            const auto difficulty = static_cast<GC::Difficulty>(d);
            visit(k++, *GC::stageNumSlot(layout, difficulty));
            visit(k++, *GC::couldPlayStageNumSlot(layout, difficulty));
        }
    }
}
}  // namespace

InstantReplay::InstantReplay() : m_Ring(RING_FRAMES), m_Checkpoints(CHECKPOINTS) {}

InstantReplay::~InstantReplay() {
    if (m_Playing) SaveController::instance().holdWrites(false);
}

void InstantReplay::reserve() {
    // Once, at the first frame after start-up has filled the pools (the snapshot's size is
    // known from then on), long before any play.
    const size_t size = PlaySnapshot::maxSize();
    if (size == 0 || m_Reserved) return;
    for (Checkpoint& c : m_Checkpoints) c.bytes.reserve(size);
    m_Live.reserve(size);
    m_Reserved = true;
}

void InstantReplay::reset() {
    m_Frame = 0;
    m_Recording = false;
    m_Available = false;
    for (Checkpoint& c : m_Checkpoints) c.frame = -1;
}

void InstantReplay::onInput(engine::Input& input) {
    if (m_Playing) {
        if (m_PlayFrame < m_EndFrame) input = m_Ring[static_cast<size_t>(m_PlayFrame % RING_FRAMES)];
        ++m_PlayFrame;
        return;
    }
    const GC* gc = GC::m_GameController;
    if (gc == nullptr) return;
    reserve();
    if (!m_Reserved) return;
    const State state = gc->m_CurrentGameState;
    const bool lost = m_LastState == static_cast<int>(State::PLAY_____PLAYING) && state == State::PLAY_____TOUCH_WAIT;
    m_LastState = static_cast<int>(state);
    if (lost) {
        // The ball was lost in the frame before. The wait that follows is not recorded: the
        // ring keeps the play before the loss, and starts over at the next launch.
        m_Available = m_Frame > 0;
        m_EndFrame = m_Frame;
        return;
    }
    if (m_Available) {
        if (state == State::PLAY_____TOUCH_WAIT) return;
        reset();
    }
    if (!inAttempt(state)) {
        reset();
        return;
    }
    // Until the first launch of a stage the ring holds only the latest frame: nothing before
    // the stage belongs to it.
    if (state == State::PLAY_____TOUCH_WAIT && gc->m_PreviousGameState == State::PLAY_____START) reset();
    if (m_Frame % CHECKPOINT_EVERY == 0) {
        Checkpoint& c = m_Checkpoints[static_cast<size_t>((m_Frame / CHECKPOINT_EVERY) % CHECKPOINTS)];
        PlaySnapshot::capture(c.bytes, state, gc->m_PreviousGameState, 0);
        c.frame = m_Frame;
    }
    m_Ring[static_cast<size_t>(m_Frame % RING_FRAMES)] = input;
    ++m_Frame;
}

void InstantReplay::onAppEvent(engine::Engine::AppEvent event) {
    (void)event;
    if (m_Playing) stop();
    reset();
}

void InstantReplay::start() {
    if (!available()) return;
    // The newest snapshot at least ten seconds before the loss, else the oldest there is whose
    // frames the ring still holds.
    const Checkpoint* from = nullptr;
    for (const Checkpoint& c : m_Checkpoints) {
        if (c.frame < 0 || c.frame >= m_EndFrame || c.frame < m_EndFrame - RING_FRAMES) continue;
        const bool early = c.frame <= m_EndFrame - REPLAY_FRAMES;
        if (from == nullptr) {
            from = &c;
        } else if (early) {
            if (from->frame > m_EndFrame - REPLAY_FRAMES || c.frame > from->frame) from = &c;
        } else if (from->frame > m_EndFrame - REPLAY_FRAMES && c.frame < from->frame) {
            from = &c;
        }
    }
    if (from == nullptr) return;
    const GC& gc = *GC::m_GameController;
    PlaySnapshot::capture(m_Live, gc.m_CurrentGameState, gc.m_PreviousGameState, 0);
    if (const SoundController* sound = SoundController::instance()) m_LiveSoundFlag = sound->m_SoundFlag;
    forEachProgressCounter([this](size_t k, int& counter) { m_LiveProgress[k] = counter; });
    SaveController::instance().holdWrites(true);
    PlaySnapshot::restoreExactly(from->bytes.data(), from->bytes.size());
    m_StartFrame = m_PlayFrame = from->frame;
    m_Playing = true;
}

void InstantReplay::stop() {
    if (!m_Playing) return;
    m_Playing = false;
    PlaySnapshot::restoreExactly(m_Live.data(), m_Live.size());
    if (SoundController* sound = SoundController::instance()) sound->m_SoundFlag = m_LiveSoundFlag;
    forEachProgressCounter([this](size_t k, int& counter) { counter = m_LiveProgress[k]; });
    SaveController::instance().holdWrites(false);
}
