/*
 * Turns events of play into sounds on a fixed set of sources. Events arrive through static calls
 * that reach the one live instance: breaks, clinks and lost balls pass the once-a-frame gate and
 * then startThinned, the others go straight to playEvent, and both ways end in playOn. The clear
 * and game over are not sent by anyone but noticed by polling the game's state each frame.
 * onCreated publishes the instance with its clips, and onFirstFrame adds the sources; an event
 * that comes between the two finds no source and is only counted.
 */
#include "game/SoundController/FeedbackSound.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "game/GameControllerScript.h"

FeedbackSound* FeedbackSound::m_Instance = nullptr;
// In the order of Cue, as are VOLUME, m_CueClips and m_PlayedCount, which take the cue's value as
// their index.
const char* const FeedbackSound::CUE_NAMES[CUE_COUNT] = {"BREAK",       "CLINK",     "BALL_LOST", "LIFE_LOST",
                                                         "STAGE_CLEAR", "GAME_OVER", "BUTTON",    "ITEM"};

namespace {

// The clip getters return references, so their empty answer needs an object that outlives the
// call.
const std::shared_ptr<const engine::AudioClip> NO_CLIP;

// Entries are null until onFirstFrame fills them, so the null test must come before isPlaying.
template <size_t N>
engine::AudioSource* firstIdle(const std::array<engine::AudioSource*, N>& group) {
    for (engine::AudioSource* source : group) {
        if (source != nullptr && !source->isPlaying()) return source;
    }
    return nullptr;
}

template <size_t N>
bool anyPlaying(const std::array<engine::AudioSource*, N>& group) {
    return std::any_of(group.begin(), group.end(),
                       [](const engine::AudioSource* s) { return s != nullptr && s->isPlaying(); });
}

double now() { return engine::Engine::get().time().realtimeSinceStartup(); }

struct Clips {
    std::array<std::shared_ptr<const engine::AudioClip>, FeedbackSynth::BREAK_STEPS> breaks;
    std::array<std::shared_ptr<const engine::AudioClip>, FeedbackSynth::ITEM_TYPES> items;
    std::array<std::shared_ptr<const engine::AudioClip>, FeedbackSound::CUE_COUNT> cues;
};

// Rendered once a run and never changed: every scene of the run (a test makes hundreds) shares
// the same immutable clips.
const Clips& renderedClips() {
    // Built on the first call, so the first instance created pays for the rendering and later ones
    // copy only shared pointers.
    static const Clips clips = [] {
        Clips c;
        for (int step = 0; step < FeedbackSynth::BREAK_STEPS; ++step) {
            c.breaks[static_cast<size_t>(step)] = FeedbackSynth::render(FeedbackSynth::breakScore(step));
        }
        for (int type = 0; type < FeedbackSynth::ITEM_TYPES; ++type) {
            c.items[static_cast<size_t>(type)] = FeedbackSynth::render(FeedbackSynth::itemScore(type));
        }
        // The break's and the item's own entries are their first variants.
        c.cues = {c.breaks[0],
                  FeedbackSynth::render(FeedbackSynth::clinkScore()),
                  FeedbackSynth::render(FeedbackSynth::ballLostScore()),
                  FeedbackSynth::render(FeedbackSynth::lifeLostScore()),
                  FeedbackSynth::render(FeedbackSynth::clearScore()),
                  FeedbackSynth::render(FeedbackSynth::gameOverScore()),
                  FeedbackSynth::render(FeedbackSynth::buttonScore()),
                  c.items[0]};
        return c;
    }();
    return clips;
}

}  // namespace

FeedbackSound::~FeedbackSound() {
    // A newer instance may already have taken the pointer; clearing it then would silence that
    // one.
    if (m_Instance == this) m_Instance = nullptr;
}

void FeedbackSound::onCreated() {
    m_Instance = this;
    const Clips& clips = renderedClips();
    m_BreakClips = clips.breaks;
    m_ItemClips = clips.items;
    m_CueClips = clips.cues;
}

void FeedbackSound::onFirstFrame() {
    engine::GameObject& self = *gameObject();
    // One source for each voice lets sounds of a group overlap. The loops take references so that
    // the new pointers land in the arrays.
    for (auto& source : m_BreakSources) source = self.addComponent<engine::AudioSource>();
    for (auto& source : m_ClinkSources) source = self.addComponent<engine::AudioSource>();
    for (auto& source : m_EventSources) source = self.addComponent<engine::AudioSource>();
}

const std::shared_ptr<const engine::AudioClip>& FeedbackSound::breakClip(int step) const {
    if (step < 0 || step >= FeedbackSynth::BREAK_STEPS) return NO_CLIP;
    return m_BreakClips[static_cast<size_t>(step)];
}

const std::shared_ptr<const engine::AudioClip>& FeedbackSound::itemClip(int type) const {
    if (type < 0 || type >= FeedbackSynth::ITEM_TYPES) return NO_CLIP;
    return m_ItemClips[static_cast<size_t>(type)];
}

const std::shared_ptr<const engine::AudioClip>& FeedbackSound::cueClip(Cue cue) const {
    const int index = static_cast<int>(cue);
    if (index < 0 || index >= CUE_COUNT) return NO_CLIP;
    return m_CueClips[static_cast<size_t>(index)];
}

void FeedbackSound::itemCaught(int type) {
    if (m_Instance == nullptr || muted()) return;
    // An item type out of range yields the empty clip, which playEvent ignores.
    m_Instance->playEvent(Cue::ITEM, m_Instance->itemClip(type));
}

void FeedbackSound::playOn(engine::AudioSource& source, Cue which,
                           const std::shared_ptr<const engine::AudioClip>& clip) {
    // Callers pass a source from firstIdle, so changing its clip cuts nothing off. The volume is
    // set on every play because an event source serves different cues in turn.
    source.clip = clip;
    source.volume = VOLUME[static_cast<size_t>(which)];
    source.play();
    ++m_PlayedCount[static_cast<size_t>(which)];
}

void FeedbackSound::startThinned(Cue which) {
    switch (which) {
        case Cue::BREAK: startBreak(); break;
        case Cue::CLINK: startClink(); break;
        // Lost balls come this way: gated to one a frame like breaks, but sharing the event
        // sources, so one that finds them all busy counts as dropped, not thinned.
        default: playEvent(which, cueClip(which)); break;
    }
}

void FeedbackSound::startBreak() {
    const double t = now();
    engine::AudioSource* source = firstIdle(m_BreakSources);
    // Leaves before the step and the time of the last break are touched: a break nobody hears
    // neither climbs the run nor keeps it alive.
    if (source == nullptr) {
        ++m_ThinnedCount;
        return;
    }
    // A run climbs from the step of the last break heard; a pause lets it fall back.
    if (t - m_LastBreakHeardAt > RUN_SECONDS) m_BreakStep = 0;
    // Taken before the step moves on. Breaks heard at 1.0, 1.1 and 1.2 s play steps 0, 1 and 2;
    // the next at 1.7 s comes 0.5 s after the last, beyond RUN_SECONDS, and plays step 0.
    m_LastBreakStep = m_BreakStep;
    playOn(*source, Cue::BREAK, m_BreakClips[static_cast<size_t>(m_BreakStep)]);
    m_LastBreakHeardAt = t;
    // A long run stays on the top step instead of wrapping round or leaving the array.
    m_BreakStep = std::min(m_BreakStep + 1, FeedbackSynth::BREAK_STEPS - 1);
}

void FeedbackSound::startClink() {
    engine::AudioSource* source = firstIdle(m_ClinkSources);
    if (source == nullptr) {
        ++m_ThinnedCount;
        return;
    }
    playOn(*source, Cue::CLINK, m_CueClips[static_cast<size_t>(Cue::CLINK)]);
}

void FeedbackSound::playEvent(Cue which, const std::shared_ptr<const engine::AudioClip>& clip) {
    // Having no clip is not a want of sources, so it isn't counted as dropped.
    if (!clip) return;
    engine::AudioSource* source = firstIdle(m_EventSources);
    if (source == nullptr) {
        ++m_DroppedCount;
        return;
    }
    playOn(*source, which, clip);
}

bool FeedbackSound::sounding() const {
    return anyPlaying(m_BreakSources) || anyPlaying(m_ClinkSources) || anyPlaying(m_EventSources);
}

// startBreak makes the same test for itself, since a break can arrive before this runs; here it
// lets breakStep() fall to 0 even when no further break comes.
void FeedbackSound::onFrame() {
    // A run left for a pause starts again from the bottom.
    if (now() - m_LastBreakHeardAt > RUN_SECONDS) m_BreakStep = 0;
    watchState();
}

// The clear and game over are states of the game: entering one is the moment to answer.
void FeedbackSound::watchState() {
    const GC* gc = GC::instance();
    if (gc == nullptr) return;
    const int32_t state = static_cast<int32_t>(gc->m_CurrentGameState);
    // Only a change of state goes on, so a state that lasts many frames is answered once. The new
    // state is stored even while muted, so switching the sound on later doesn't play a late
    // jingle.
    if (state == m_LastState) return;
    m_LastState = state;
    if (gc->m_CurrentGameState == GC::GameState::CLEAR_____START) cue(Cue::STAGE_CLEAR);
    if (gc->m_CurrentGameState == GC::GameState::GAME_OVER_____START) cue(Cue::GAME_OVER);
}
