// The sounds that answer play: where each comes from, the sound switch that mutes them, the
// climbing pitch of a run of breaks, and the thinning that keeps a field of 1,800 balls from
// drowning everything, allocating nothing and leaving play alone.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "PhysicsFixture.h"
#include "SoundListener.h"
#include "game/Effects/Effects.h"
#include "game/Global.h"
#include "game/Object/ItemClass.h"
#include "game/PlayerOptions.h"
#include "game/SaveController/PlaySnapshot.h"
#include "game/SoundController/FeedbackSound.h"

namespace {

using Cue = FeedbackSound::Cue;

class FeedbackSoundTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        listen();
    }
    void TearDown() override { m_Listener.reset(); }
    void listen() { m_Listener = std::make_unique<SoundListener>(engine()); }
    // A new game, listened to; the listener leaves the old one before it goes.
    void restart() {
        m_Listener.reset();
        startGame();
        listen();
    }

    static FeedbackSound& sound() { return *FeedbackSound::instance(); }
    static long long played(Cue cue) { return sound().m_PlayedCount[static_cast<size_t>(cue)]; }
    static long long playedInAll() {
        long long n = 0;
        for (long long c : sound().m_PlayedCount) n += c;
        return n;
    }
    static void soundSwitch(int flag) { SoundController::instance()->setSoundFlag(flag); }
    template <size_t N>
    static int playing(const std::array<engine::AudioSource*, N>& group) {
        int n = 0;
        for (const engine::AudioSource* s : group) n += s->isPlaying() ? 1 : 0;
        return n;
    }
    // The clip an event source was last given for a cue: the one most recently started.
    static bool anEventSourcePlays(const std::shared_ptr<const engine::AudioClip>& clip) {
        for (const engine::AudioSource* s : sound().m_EventSources) {
            if (s->isPlaying() && s->clip == clip) return true;
        }
        return false;
    }
    engine::AudioRecorder& recorder() { return m_Listener->recorder(); }

    void play() { gc().setCurrentGameState(State::PLAY_____PLAYING); }
    void ballUnder(int slot, int i, int j) {
        const BlockClass& b = cell(i, j);
        putBall(slot, b.posX, b.posY - 0.5f, 0.0f, 13.0f);
    }
    void noBallsLeft() {
        for (int i = 0; i < BallClass::g_BALL_NUM_MAX; ++i) ball(i).setStatusAndVisible(0);
    }

    std::unique_ptr<SoundListener> m_Listener;
};

TEST_F(FeedbackSoundTest, BlocksItemsAndLostBallsAndLivesSoundFromPlay) {
    putBlock(20, 30, 4);
    putBlock(24, 30, 11);
    putBlock(40, 5);  // keeps the stage from clearing
    ballUnder(0, 20, 30);
    ballUnder(1, 24, 30);
    play();
    frames(1);
    EXPECT_EQ(played(Cue::BREAK), 1);
    EXPECT_EQ(played(Cue::CLINK), 1);
    EXPECT_EQ(sound().m_BreakSources[0]->clip, sound().breakClip(0));
    EXPECT_EQ(recorder().playing(sound().m_ClinkSources[0])->clip, sound().cueClip(Cue::CLINK).get());

    for (int type : {1, 6}) {
        ItemClass::addItemByRewardAdWithItemType(type);
        ItemClass& item = *ItemClass::m_ItemClassByRewardAd[0];
        item.posX = racket().posX;
        item.posY = racket().posY + 0.3f;
        frames(1);
        ASSERT_EQ(item.status, 0) << "caught";
        EXPECT_TRUE(anEventSourcePlays(sound().itemClip(type))) << "item " << type << " has a sound of its own";
    }
    EXPECT_EQ(played(Cue::ITEM), 2);

    noBallsLeft();
    putBall(0, 5.0f, racket().posY + BallClass::g_BallDeletePosFromRacket - 0.1f, 0.0f, -13.0f);
    frames(1);
    EXPECT_EQ(played(Cue::BALL_LOST), 1);
    EXPECT_EQ(played(Cue::LIFE_LOST), 1);
    ASSERT_EQ(gc().m_CurrentGameState, State::PLAY_____TOUCH_WAIT);
}

TEST_F(FeedbackSoundTest, TheClearGameOverAndAButtonPressAreHeard) {
    putBlock(20, 30, 4);
    ballUnder(0, 20, 30);
    play();
    frames(1);
    ASSERT_EQ(gc().m_CurrentGameState, State::CLEAR_____START);
    EXPECT_EQ(played(Cue::STAGE_CLEAR), 1);
    frames(60);
    EXPECT_EQ(played(Cue::STAGE_CLEAR), 1) << "once, on entering the clear";

    restart();
    loadEmpty(GC::Layout::NORMAL, GC::Difficulty::NORMAL);
    putBlock(20, 30, 4);
    Global::lifeNum = 0;
    play();
    noBallsLeft();
    frames(1);
    ASSERT_EQ(gc().m_CurrentGameState, State::GAME_OVER_____START);
    EXPECT_EQ(played(Cue::GAME_OVER), 1);

    gc().setCurrentGameState(State::SETTINGS);
    frames(1);
    script("tap SettingsPanelScript/pushBackButton");
    EXPECT_EQ(played(Cue::BUTTON), 1);
    EXPECT_EQ(recorder().lastStarted(), sound().cueClip(Cue::BUTTON).get());
}

// Each event alone, in a frame of its own: nothing at all with the sound switch off, its own
// sound once with it on.
TEST_F(FeedbackSoundTest, TheSoundSwitchMutesEveryOneOfThem) {
    struct Case {
        const char* name;
        std::function<void()> event;
        Cue cue;
    };
    const Case cases[] = {
        {"break", [] { FeedbackSound::blockBroken(); }, Cue::BREAK},
        {"clink", [] { FeedbackSound::unbreakableHit(); }, Cue::CLINK},
        {"ball lost", [] { FeedbackSound::ballLost(); }, Cue::BALL_LOST},
        {"life lost", [] { FeedbackSound::lifeLost(); }, Cue::LIFE_LOST},
        {"button", [] { FeedbackSound::buttonPressed(); }, Cue::BUTTON},
        {"item", [] { FeedbackSound::itemCaught(4); }, Cue::ITEM},
        {"clear", [this] { gc().setCurrentGameState(State::CLEAR_____START); }, Cue::STAGE_CLEAR},
        {"game over", [this] { gc().setCurrentGameState(State::GAME_OVER_____START); }, Cue::GAME_OVER},
    };
    for (int flag : {0, 1}) {
        soundSwitch(flag);
        for (const Case& c : cases) {
            // A menu, where nothing else happens.
            gc().setCurrentGameState(State::SETTINGS);
            frames(1);
            const long long before = played(c.cue);
            const long long all = playedInAll();
            const long long starts = recorder().starts();
            c.event();
            frames(1);
            EXPECT_EQ(played(c.cue) - before, flag) << c.name << " with the switch at " << flag;
            EXPECT_EQ(playedInAll() - all, flag) << c.name << " with the switch at " << flag;
            if (flag == 0) {
                EXPECT_EQ(recorder().starts(), starts) << c.name;
            }
        }
    }
    EXPECT_EQ(sound().m_DroppedCount, 0);
}

// A break within RUN_SECONDS of the last one sounds a step higher, up to the top step; after a
// longer pause the run starts from the bottom again. Two in one frame are one.
TEST_F(FeedbackSoundTest, ARunOfBreaksClimbsAndAPauseBringsItBackDown) {
    struct Step {
        int framesBefore;
        int breaks;
        int expectedStep;
    };
    const int window = static_cast<int>(FeedbackSound::RUN_SECONDS * 60.0);
    const Step run[] = {
        {0, 1, 0},          {6, 1, 1},  {6, 2, 2},  {window - 1, 1, 3}, {3, 1, 4}, {3, 1, 5}, {3, 1, 6},
        {3, 1, 7},          {3, 1, 7},  // the top step holds
        {window + 2, 1, 0},             // the pause: back down
        {8, 1, 1},
    };
    long long thinned = sound().m_ThinnedCount;
    for (const Step& s : run) {
        frames(s.framesBefore);
        for (int b = 0; b < s.breaks; ++b) FeedbackSound::blockBroken();
        thinned += s.breaks - 1;
        EXPECT_EQ(sound().m_LastBreakStep, s.expectedStep) << "after " << s.framesBefore << " frames";
        EXPECT_EQ(sound().m_ThinnedCount, thinned);
        bool heard = false;
        for (const engine::AudioSource* source : sound().m_BreakSources) {
            heard = heard || (source->isPlaying() && source->clip == sound().breakClip(s.expectedStep));
        }
        EXPECT_TRUE(heard) << "step " << s.expectedStep;
    }
    EXPECT_EQ(played(Cue::BREAK), 11);
    frames(window + 2);
    EXPECT_EQ(sound().breakStep(), 0);
}

TEST_F(FeedbackSoundTest, AtTheBallLimitBreaksAreThinnedToTheVoiceCapAllocateNothingAndLeavePlayAlone) {
    // 1,800 balls over a dense field of breakable and unbreakable blocks, for five seconds,
    // with the sound on and off: the same play, and no allocation in a frame either way.
    std::vector<uint8_t> plays[2];
    for (int flag : {1, 0}) {
        restart();
        soundSwitch(flag);
        engine().random().seed(7u);
        denseFieldAtTheBallLimit();
        play();
        frames(60);
        const long long broken = Effects::g_BrokenForClear;
        const long long breaks = played(Cue::BREAK);
        const long long thinned = sound().m_ThinnedCount;
        int most = 0;
        const int FRAMES = 300;
        AllocationCounter::start();
        for (int f = 0; f < FRAMES; ++f) {
            frames(1);
            most = std::max(most, playing(sound().m_BreakSources));
        }
        EXPECT_EQ(AllocationCounter::stop(), 0) << "sound " << flag;
        ASSERT_EQ(activeBalls(), BallClass::g_BALL_NUM_MAX);
        ASSERT_EQ(gc().m_CurrentGameState, State::PLAY_____PLAYING) << "blocks are left";
        EXPECT_GT(Effects::g_BrokenForClear - broken, 600);
        if (flag == 1) {
            EXPECT_EQ(most, FeedbackSound::BREAK_VOICES) << "the cap is reached, never passed";
            // A break lasts seven frames and four may sound: about one frame in two starts one.
            EXPECT_GT(played(Cue::BREAK) - breaks, FRAMES / 3);
            EXPECT_LE(played(Cue::BREAK) - breaks, FRAMES);
            EXPECT_GE(sound().m_ThinnedCount - thinned, Effects::g_BrokenForClear - broken - FRAMES);
        } else {
            EXPECT_EQ(most, 0);
            EXPECT_EQ(played(Cue::BREAK) - breaks, 0);
        }
        PlaySnapshot::capture(plays[flag], gc().m_CurrentGameState, gc().m_PreviousGameState, 0);
    }
    EXPECT_EQ(plays[0], plays[1]) << "the sound changed play";
}

// Scenarios read the feedback sounds' counts and the music's volumes, and set the switch.
TEST_F(FeedbackSoundTest, ScriptsSeeTheCountsAndTheMusicAndSetTheSwitch) {
    FeedbackSound::blockBroken();
    FeedbackSound::blockBroken();
    FeedbackSound::buttonPressed();
    script(
        "expect feedbackSound.played.BREAK == 1\n"
        "expect feedbackSound.played.BUTTON == 1\n"
        "expect feedbackSound.thinned == 1\n"
        "expect feedbackSound.dropped == 0\n"
        "expect feedbackSound.breakStep == 1\n"
        "frames 60\n"
        "expect feedbackSound.breakStep == 0\n"
        "expect music.volume.MENU > 0\n"
        "expect music.volume.PLAY == 0\n"
        "set PlayerOptions.g_Music 0\n"
        "frames 1\n"
        "expect music.volume.MENU == 0\n");
}

}  // namespace
