/*
 * Keeps two looping clips, one for the menus and one for play, at volumes that follow the state of
 * the game. The clips are taken when the component is created, and the first frame gives each a
 * source. Every later step happens in onFrame, which picks the loop to be heard and its target
 * volume, then moves both loops towards their targets, the other one towards 0. Menu and play
 * music therefore cross-fade without any code announcing the change.
 */
#include "game/SoundController/MusicController.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/AdController/AdControllerBase.h"
#include "game/GameControllerScript.h"
#include "game/PlayerOptions.h"
#include "game/SoundController/FeedbackSound.h"
#include "game/SoundController/FeedbackSynth.h"
#include "game/SoundController/SoundController.h"

MusicController* MusicController::m_Instance = nullptr;

namespace {

// Rendered once a run and never changed: every scene of the run shares the same loops.
const std::array<std::shared_ptr<const engine::AudioClip>, MusicController::LOOP_COUNT>& renderedLoops() {
    // The order must match the values of Loop, which index the clips, sources and volumes.
    static const std::array<std::shared_ptr<const engine::AudioClip>, MusicController::LOOP_COUNT> loops = {
        FeedbackSynth::render(FeedbackSynth::menuLoopScore()), FeedbackSynth::render(FeedbackSynth::playLoopScore())};
    return loops;
}

}  // namespace

MusicController::~MusicController() {
    // A newer controller may already have registered itself, and its pointer must survive this
    // one's end.
    if (m_Instance == this) m_Instance = nullptr;
}

void MusicController::onCreated() {
    m_Instance = this;
    m_Clips = renderedLoops();
}

void MusicController::onFirstFrame() {
    for (size_t i = 0; i < m_Sources.size(); ++i) {
        engine::AudioSource* source = gameObject()->addComponent<engine::AudioSource>();
        source->clip = m_Clips[i];
        source->loop = true;
        m_Sources[i] = source;
    }
}

MusicController::Loop MusicController::loopForState() {
    using State = GC::GameState;
    const GC* gc = GC::instance();
    if (gc == nullptr) return Loop::MENU;
    // A paused game keeps the play loop; a state not listed here gets the menu loop.
    switch (gc->m_CurrentGameState) {
        case State::PAUSE:
        case State::PLAY_____START:
        case State::PLAY_____TOUCH_WAIT:
        case State::PLAY_____PLAYING:
        case State::GET_ITEM_____ITEM_SELECT: return Loop::PLAY;
        default: return Loop::MENU;
    }
}

bool MusicController::silenced() const {
    const SoundController* sound = SoundController::instance();
    const AdControllerBase* ads = AdControllerBase::instance();
    return PlayerOptions::g_Music == 0 || sound == nullptr || sound->soundFlag() == 0 || m_AppPaused ||
           (ads != nullptr && ads->fullScreenShown());
}

float MusicController::targetVolume() const {
    if (silenced()) return 0.0f;
    const FeedbackSound* feedback = FeedbackSound::instance();
    return feedback != nullptr && feedback->sounding() ? VOLUME * DUCKED : VOLUME;
}

// Heads for `target` at the fade's pace; silence comes at once (the output smooths the step).
void MusicController::follow(size_t loop, float target, float seconds) {
    float& volume = m_Volume[loop];
    // Asked again although the target is already 0, because a target of 0 alone would still take
    // the slower fade-out.
    if (silenced()) {
        volume = 0.0f;
    } else if (target < volume) {
        // The step is a share of VOLUME, not of the distance left: ducking from 0.2 to 0.1 takes
        // 0.075 s, and the way back 0.3 s.
        volume = std::max(target, volume - VOLUME * seconds / FADE_OUT_SECONDS);
    } else {
        volume = std::min(target, volume + VOLUME * seconds / FADE_IN_SECONDS);
    }
    engine::AudioSource* source = m_Sources[loop];
    if (source == nullptr) return;
    // Both must be 0: a loop about to fade in also stands at volume 0, but has to start playing.
    if (volume <= 0.0f && target <= 0.0f) {
        // Stopped only once silent for a frame, so the output has had time to fade.
        if (source->isPlaying() && source->volume <= 0.0f) {
            source->stop();
        } else {
            source->setVolume(0.0f);
        }
        return;
    }
    if (!source->isPlaying()) {
        source->volume = volume;
        source->play();
    } else {
        source->setVolume(volume);
    }
}

void MusicController::onFrame() {
    const double now = engine::Engine::get().time().realtimeSinceStartup();
    // The first frame counts as no time, and a long stall as 0.1 s at most, so a fade-in rises by
    // no more than about 0.033 in one frame.
    const float seconds = m_LastFrameAt < 0.0 ? 0.0f : static_cast<float>(std::clamp(now - m_LastFrameAt, 0.0, 0.1));
    m_LastFrameAt = now;
    const size_t heard = static_cast<size_t>(loopForState());
    const float target = targetVolume();
    for (size_t i = 0; i < m_Sources.size(); ++i) follow(i, i == heard ? target : 0.0f, seconds);
}
