// The music: which loop plays where, the fade between them, the stepping back under the
// feedback sounds, and the silence that comes at once when it must.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "GameFixture.h"
#include "SoundListener.h"
#include "ads/SimulatedAdNetwork.h"
#include "game/AdController/AdControllerBase.h"
#include "game/GameScene.h"
#include "game/PlayerOptions.h"
#include "game/SoundController/FeedbackSound.h"
#include "game/SoundController/MusicController.h"
#include "game/SoundController/SoundController.h"

namespace {

using State = GC::GameState;
using Loop = MusicController::Loop;

constexpr float FULL = MusicController::VOLUME;

class MusicTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The menu loop started with the game, before there was anyone to tell: it starts
        // again once the recorder listens.
        PlayerOptions::g_Music = 0;
        frames(2);
        m_Listener = std::make_unique<SoundListener>(engine());
        PlayerOptions::g_Music = 1;
        // A second: the ads have loaded and the menu loop has risen to its volume.
        frames(60);
    }
    void TearDown() override {
        PlayerOptions::g_Music = 1;
        m_Listener.reset();
    }

    static MusicController& music() { return *MusicController::instance(); }
    engine::AudioRecorder& recorder() { return m_Listener->recorder(); }
    // What the output was told about a loop's source: its volume, or -1 when it plays nothing.
    float heard(Loop loop) {
        const engine::AudioRecorder::Playing* p = recorder().playing(music().source(loop));
        if (p == nullptr) return -1.0f;
        EXPECT_TRUE(p->looping);
        EXPECT_EQ(p->clip, music().clip(loop).get());
        return p->volume;
    }

    std::unique_ptr<SoundListener> m_Listener;
};

TEST_F(MusicTest, TheMenusHaveOneLoopAndPlayTheOther) {
    struct Case {
        State state;
        Loop loop;
    };
    const Case cases[] = {
        {State::MAIN_MENU, Loop::MENU},           {State::SETTINGS, Loop::MENU},
        {State::SELECT_LEVEL, Loop::MENU},        {State::PLAY_____START, Loop::PLAY},
        {State::PLAY_____TOUCH_WAIT, Loop::PLAY}, {State::PLAY_____PLAYING, Loop::PLAY},
        {State::PAUSE, Loop::PLAY},               {State::GET_ITEM_____ITEM_SELECT, Loop::PLAY},
        {State::CLEAR_____SHOW_MENU, Loop::MENU}, {State::GAME_OVER_____SHOW_MENU, Loop::MENU},
    };
    const State before = gc().m_CurrentGameState;
    for (const Case& c : cases) {
        gc().m_CurrentGameState = c.state;
        EXPECT_EQ(MusicController::loopForState(), c.loop) << static_cast<int>(c.state);
    }
    gc().m_CurrentGameState = before;

    ASSERT_EQ(gc().m_CurrentGameState, State::MAIN_MENU);
    EXPECT_FLOAT_EQ(heard(Loop::MENU), FULL);
    EXPECT_EQ(heard(Loop::PLAY), -1.0f);
    gc().setCurrentGameState(State::SETTINGS);
    frames(5);
    EXPECT_FLOAT_EQ(heard(Loop::MENU), FULL) << "the same loop goes on through the menus";

    // Into play: the menu loop fades out and stops, the play loop rises from silence.
    gc().setCurrentGameState(State::PLAY_____TOUCH_WAIT);
    frames(2);
    EXPECT_GT(heard(Loop::MENU), 0.0f);
    EXPECT_LT(heard(Loop::MENU), FULL);
    EXPECT_GE(heard(Loop::PLAY), 0.0f);
    EXPECT_LT(heard(Loop::PLAY), 0.2f * FULL);
    frames(60);
    EXPECT_EQ(heard(Loop::MENU), -1.0f);
    EXPECT_FLOAT_EQ(heard(Loop::PLAY), FULL);
}

TEST_F(MusicTest, ItStepsBackUnderAFeedbackSoundAndReturnsAfter) {
    ASSERT_FLOAT_EQ(music().volume(Loop::MENU), FULL);
    FeedbackSound::lifeLost();
    ASSERT_TRUE(FeedbackSound::instance()->sounding());
    frames(12);
    EXPECT_FLOAT_EQ(music().volume(Loop::MENU), FULL * MusicController::DUCKED);
    EXPECT_FLOAT_EQ(heard(Loop::MENU), FULL * MusicController::DUCKED);
    const double length = FeedbackSound::instance()->cueClip(FeedbackSound::Cue::LIFE_LOST)->lengthSeconds();
    frames(static_cast<long>(length * 60.0));
    ASSERT_FALSE(FeedbackSound::instance()->sounding());
    frames(1);
    EXPECT_GT(music().volume(Loop::MENU), FULL * MusicController::DUCKED) << "rising again";
    EXPECT_LT(music().volume(Loop::MENU), FULL) << "slowly";
    frames(60);
    EXPECT_FLOAT_EQ(heard(Loop::MENU), FULL);
}

// Each silence comes with the next frame and is stopped the frame after; when it ends the loop
// rises again from its start.
TEST_F(MusicTest, ItIsSilentAtOnceWithMusicOffSoundOffUnderAFullScreenAdAndWhilePaused) {
    struct Case {
        const char* name;
        std::function<void()> silence;
        std::function<void()> restore;
    };
    ads::SimulatedAdNetwork& network = *GameScene::simulatedAdNetwork();
    const Case cases[] = {
        {"music off", [] { PlayerOptions::g_Music = 0; }, [] { PlayerOptions::g_Music = 1; }},
        {"sound off", [] { SoundController::instance()->setSoundFlag(0); },
         [] { SoundController::instance()->setSoundFlag(1); }},
        {"a full-screen ad",
         [&network] {
             AdControllerBase::instance()->showInterstitial();
             ASSERT_TRUE(network.fullScreen().has_value());
         },
         [&network] { ASSERT_TRUE(network.closeFullScreen()); }},
        {"the application paused", [this] { engine().pauseApp(true); }, [this] { engine().pauseApp(false); }},
    };
    for (const Case& c : cases) {
        ASSERT_FLOAT_EQ(heard(Loop::MENU), FULL) << c.name;
        c.silence();
        frames(1);
        EXPECT_EQ(music().volume(Loop::MENU), 0.0f) << c.name;
        EXPECT_EQ(recorder().loudestLoop(), 0.0f) << c.name;
        frames(1);
        EXPECT_EQ(heard(Loop::MENU), -1.0f) << c.name << ": stopped";
        frames(30);
        EXPECT_EQ(recorder().loudestLoop(), 0.0f) << c.name;
        c.restore();
        frames(60);
        EXPECT_FLOAT_EQ(heard(Loop::MENU), FULL) << c.name << " over";
        EXPECT_FALSE(AdControllerBase::instance()->fullScreenShown()) << c.name;
    }
}

}  // namespace
