#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "game/SoundController/FeedbackSynth.h"
#include "game/SoundController/SoundController.h"

// The sounds that answer play, beside the sound controller's three effects and apart from
// them: a block breaking, an unbreakable block's clink, a lost ball, a lost life, the clear,
// game over, a button press and each item's catch. Its own sources, its own clips, made at
// start-up; the same sound switch mutes it.
//
// Breaks come in floods (a field of 1,800 balls breaks hundreds a frame), so they are thinned:
// at most one starts a frame and at most BREAK_VOICES sound at once, the rest are counted and
// dropped. A break within RUN_SECONDS of the last one heard sounds a step higher; after a
// pause the run starts again from the bottom. Clinks and lost balls are thinned alike, one a
// frame. The other sounds take the first free source of their own group; with none free they
// are dropped and counted, and nothing playing is ever cut off. Nothing here allocates after
// start-up.
class FeedbackSound : public engine::Component {
public:
    enum class Cue : int32_t { BREAK, CLINK, BALL_LOST, LIFE_LOST, STAGE_CLEAR, GAME_OVER, BUTTON, ITEM };
    static constexpr int CUE_COUNT = 8;
    static constexpr int BREAK_VOICES = 4;
    static constexpr int CLINK_VOICES = 2;
    static constexpr int EVENT_VOICES = 6;
    static constexpr double RUN_SECONDS = 0.4;
    // Beside the effects' 0.05 to 0.2 and the music's 0.2: the rare moments (the clear, game
    // over) loudest, the ones that never stop (breaks, clinks) softest.
    static constexpr std::array<float, CUE_COUNT> VOLUME{0.18f, 0.14f, 0.25f, 0.35f, 0.4f, 0.4f, 0.2f, 0.22f};
    static const char* const CUE_NAMES[CUE_COUNT];

    static FeedbackSound* m_Instance;
    static FeedbackSound* instance() { return m_Instance; }

    // Events from play. The frequent ones are inline: past the first of a frame they cost a
    // few loads and a compare.
    static void blockBroken() {
        if (m_Instance != nullptr) m_Instance->thinned(Cue::BREAK, m_Instance->m_BreakTriedAt);
    }
    static void unbreakableHit() {
        if (m_Instance != nullptr) m_Instance->thinned(Cue::CLINK, m_Instance->m_ClinkTriedAt);
    }
    // `times` unbreakable hits in a row, as that many calls would answer them: the first looks
    // for a source (unless one was looked for this frame), the others are thinned.
    static void unbreakableHits(long long times) {
        if (m_Instance == nullptr || times <= 0 || muted()) return;
        m_Instance->thinned(Cue::CLINK, m_Instance->m_ClinkTriedAt);
        m_Instance->m_ThinnedCount += times - 1;
    }
    // Balls are lost in crowds too: one a frame is heard.
    static void ballLost() {
        if (m_Instance != nullptr) m_Instance->thinned(Cue::BALL_LOST, m_Instance->m_BallLostTriedAt);
    }
    static void lifeLost() { cue(Cue::LIFE_LOST); }
    static void buttonPressed() { cue(Cue::BUTTON); }
    static void itemCaught(int type);

    ~FeedbackSound() override;
    void onCreated() override;
    void onFirstFrame() override;
    // Hears the clear and game over in the game's state.
    void onFrame() override;

    // Whether any of its sounds plays now: the music steps back under them.
    bool sounding() const;
    // The step of the next break of a run that goes on: 0 is the bottom.
    int breakStep() const { return m_BreakStep; }

    const std::shared_ptr<const engine::AudioClip>& breakClip(int step) const;
    const std::shared_ptr<const engine::AudioClip>& itemClip(int type) const;
    const std::shared_ptr<const engine::AudioClip>& cueClip(Cue cue) const;

    // For the simulator and the tests.
    std::array<long long, CUE_COUNT> m_PlayedCount{};
    // Breaks, clinks and lost balls thinned out; other sounds dropped for want of a free
    // source.
    long long m_ThinnedCount = 0;
    long long m_DroppedCount = 0;
    // The step the last break heard was played at.
    int m_LastBreakStep = -1;

    std::array<engine::AudioSource*, BREAK_VOICES> m_BreakSources{};
    std::array<engine::AudioSource*, CLINK_VOICES> m_ClinkSources{};
    std::array<engine::AudioSource*, EVENT_VOICES> m_EventSources{};

private:
    static bool muted() {
        const SoundController* sound = SoundController::instance();
        return sound == nullptr || sound->soundFlag() == 0;
    }
    static void cue(Cue which) {
        if (m_Instance != nullptr && !muted()) m_Instance->playEvent(which, m_Instance->cueClip(which));
    }
    // One look for a source a frame: the clock stands still within a frame.
    void thinned(Cue which, double& triedAt) {
        if (muted()) return;
        const double now = engine::Engine::get().time().realtimeSinceStartup();
        if (triedAt == now) {
            ++m_ThinnedCount;
            return;
        }
        triedAt = now;
        startThinned(which);
    }
    void startThinned(Cue which);
    void startBreak();
    void startClink();
    void playEvent(Cue which, const std::shared_ptr<const engine::AudioClip>& clip);
    void playOn(engine::AudioSource& source, Cue which, const std::shared_ptr<const engine::AudioClip>& clip);
    void watchState();

    std::array<std::shared_ptr<const engine::AudioClip>, FeedbackSynth::BREAK_STEPS> m_BreakClips;
    std::array<std::shared_ptr<const engine::AudioClip>, FeedbackSynth::ITEM_TYPES> m_ItemClips;
    std::array<std::shared_ptr<const engine::AudioClip>, CUE_COUNT> m_CueClips;
    // When a break or a clink last looked for a source, found one or not.
    double m_BreakTriedAt = -1.0;
    double m_ClinkTriedAt = -1.0;
    double m_BallLostTriedAt = -1.0;
    double m_LastBreakHeardAt = -1.0e9;
    int m_BreakStep = 0;
    int32_t m_LastState = -1;
};
