/*
 * Plays a started stage by taps, touches and counted frames, and checks what the play, pause and
 * get-item panels show and which state follows. Each test begins on a NORMAL stage waiting for the
 * launch, and moves on to play either with a real touch or by entering the playing state directly.
 * The panels share the game state, the play time gathered towards the get-item button, the lives
 * and the sound flag. Leaving a panel must give back the state it was opened from, so several
 * tests run once before and once after the launch.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "../AllocationCounter.h"
#include "PanelFixture.h"
#include "game/Global.h"
#include "game/Object/BallClass.h"
#include "game/Scenes/PlayPanelScript.h"
#include "game/SoundController/SoundController.h"

using State = GC::GameState;

class InPlayPanels : public PanelFixture {
protected:
    // The base comes first because the script needs its running game. The mode is set before
    // SELECT_LEVEL, which shows the stage of that mode. Every test then starts in
    // PLAY_____TOUCH_WAIT.
    void SetUp() override {
        PanelFixture::SetUp();
        script("push GC mySetGameMode NORMAL NORMAL");
        enter(State::SELECT_LEVEL);
        tap("SelectLevelPanelScript/pushStartButton");
        holdStageInPlay();
    }
    // Touches and lets go, with a frame after each so that both are seen. It leaves the stage in
    // PLAY_____PLAYING.
    void launch() { script("touch-down-world 0 -15\nframes 1\ntouch-up\nframes 1"); }
    PlayPanelScript& play() { return *gc().m_PlayPanel; }
};

TEST_F(InPlayPanels, GetItemButtonComesUpOnThe3601stPlayingFrame) {
    ASSERT_EQ(gc().m_CurrentGameState, State::PLAY_____TOUCH_WAIT);
    frames(5000);  // waiting for the launch doesn't count
    EXPECT_EQ(play().m_CountForGetItemButtonShow, 0.0f);
    enter(State::PLAY_____PLAYING);
    frames(3600);
    EXPECT_FALSE(visible("PlayPanelScript/m_GetItemButton"));
    frames(1);
    EXPECT_TRUE(visible("PlayPanelScript/m_GetItemButton"));
    EXPECT_EQ(play().m_CountForGetItemButtonShow, 0.0f);  // and counts on from 0
    // The button being up doesn't stop the count: it has started again from 0 and grows.
    frames(10);
    EXPECT_GT(play().m_CountForGetItemButtonShow, 0.1f);
}

TEST_F(InPlayPanels, PlayTimeCarriesOverThePauseAndIsResetByTheNextStage) {
    enter(State::PLAY_____PLAYING);
    frames(3000);
    tap("PlayPanelScript/pushPauseButton");  // its press frame is still play: 3,001
    frames(600);
    tap("PausePanelScript/pushResumeButton");  // play again on its release frame: 3,002
    // 3,002 + 598 = 3,600 frames of play, one short of the button. The 600 frames of the pause add
    // nothing, or it would be up long before.
    frames(598);
    EXPECT_FALSE(visible("PlayPanelScript/m_GetItemButton"));
    frames(1);
    EXPECT_TRUE(visible("PlayPanelScript/m_GetItemButton"));

    // A lost life keeps the button; the next stage load hides it and starts again.
    Global::lifeNum = 2;
    BallClass::m_BallClass[0]->setStatusAndVisible(0);
    frames(1);
    ASSERT_EQ(gc().m_CurrentGameState, State::PLAY_____TOUCH_WAIT);
    EXPECT_TRUE(visible("PlayPanelScript/m_GetItemButton"));
    gc().restartProcess();
    EXPECT_EQ(play().m_CountForGetItemButtonShow, 0.0f);
    // Looks at the button's own flag and not at visible, so a hidden parent can't make this pass.
    EXPECT_FALSE(element("PlayPanelScript/m_GetItemButton").activeSelf());
}

TEST_F(InPlayPanels, PauseResumesTheStateItWasOpenedFrom) {
    struct Case {
        bool launched;
        State resumed;
        float timeScale;
    };
    // The waiting case runs first, because the launch of the second can't be taken back in the
    // same stage. Waiting holds time at scale 0 and play runs at 1. The pause itself runs at 1
    // either way, so resuming has to restore the scale as well as the state.
    for (const Case c : {Case{false, State::PLAY_____TOUCH_WAIT, 0.0f}, Case{true, State::PLAY_____PLAYING, 1.0f}}) {
        if (c.launched) launch();
        ASSERT_EQ(gc().m_CurrentGameState, c.resumed);
        tap("PlayPanelScript/pushPauseButton");
        EXPECT_EQ(gc().m_CurrentGameState, State::PAUSE);
        EXPECT_EQ(engine().time().timeScale(), 1.0f);
        tap("PausePanelScript/pushResumeButton");
        EXPECT_EQ(gc().m_CurrentGameState, c.resumed);
        EXPECT_EQ(engine().time().timeScale(), c.timeScale);
        script("expect ui.activePanel == PlayPanelScript");
    }
}

TEST_F(InPlayPanels, PauseLeavesTheStageForTheMenus) {
    struct Case {
        const char* button;
        State state;
    };
    for (const Case c : {Case{"PausePanelScript/pushMainMenuButton", State::MAIN_MENU},
                         Case{"PausePanelScript/pushSelectLevelButton", State::SELECT_LEVEL}}) {
        // The case before left for a menu, so each starts the stage anew.
        enter(State::PLAY_____START);
        tap("PlayPanelScript/pushPauseButton");
        tap(c.button);
        EXPECT_EQ(gc().m_CurrentGameState, c.state);
    }
}

TEST_F(InPlayPanels, SoundButtonTwiceGivesBackTheFlagAndThePictures) {
    struct Case {
        int flag;
        bool onPicture;
    };
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        // Set before the stage starts, since the panel chooses its picture from the flag on the
        // way in.
        SoundController::instance()->m_SoundFlag = c.flag;
        enter(State::PLAY_____START);
        EXPECT_EQ(visible("PlayPanelScript/m_SoundOnImage"), c.onPicture);
        EXPECT_EQ(visible("PlayPanelScript/m_SoundffImage"), !c.onPicture);
        tap("PlayPanelScript/pushSoundButton");
        EXPECT_EQ(SoundController::instance()->m_SoundFlag, 1 - c.flag);
        EXPECT_EQ(visible("PlayPanelScript/m_SoundOnImage"), !c.onPicture);
        tap("PlayPanelScript/pushSoundButton");
        EXPECT_EQ(SoundController::instance()->m_SoundFlag, c.flag);
        EXPECT_EQ(visible("PlayPanelScript/m_SoundOnImage"), c.onPicture);
        EXPECT_EQ(visible("PlayPanelScript/m_SoundffImage"), !c.onPicture);
    }
    // Any flag but 1 counts as off, and the button turns it on.
    SoundController::instance()->m_SoundFlag = 7;
    enter(State::PLAY_____START);
    EXPECT_TRUE(visible("PlayPanelScript/m_SoundffImage"));
    tap("PlayPanelScript/pushSoundButton");
    EXPECT_EQ(SoundController::instance()->m_SoundFlag, 1);
}

TEST_F(InPlayPanels, GetItemPanelGivesOneItemOrGoesBack) {
    struct Case {
        bool launched;
        const char* button;
        State after;
    };
    const Case cases[] = {
        {false, "GetItemPanelScript/m_BackButton", State::PLAY_____TOUCH_WAIT},
        {false, "GetItemPanelScript/m_Item4Button", State::PLAY_____TOUCH_WAIT},  // no ball yet: keep waiting
        {true, "GetItemPanelScript/m_BackButton", State::PLAY_____PLAYING},
        {true, "GetItemPanelScript/m_Item2Button", State::PLAY_____PLAYING},
        {true, "GetItemPanelScript/m_Item3Button", State::PLAY_____PLAYING},
        {true, "GetItemPanelScript/m_Item5Button", State::PLAY_____PLAYING},
        {true, "GetItemPanelScript/m_Item7Button", State::PLAY_____PLAYING},
    };
    for (const Case& c : cases) {
        enter(State::PLAY_____START);
        if (c.launched) launch();
        // Switched on by hand to spare 3,601 frames of play in each case.
        element("PlayPanelScript/m_GetItemButton").setActive(true);
        tap("PlayPanelScript/m_GetItemButton");
        ASSERT_EQ(gc().m_CurrentGameState, State::GET_ITEM_____ITEM_SELECT) << c.button;
        for (const char* shown : {"m_ConfirmGetItemPicture", "m_Item2Button", "m_Item3Button", "m_Item4Button",
                                  "m_Item5Button", "m_Item7Button", "m_BackButton"}) {
            EXPECT_TRUE(visible(std::string("GetItemPanelScript/") + shown)) << shown;
        }
        EXPECT_FALSE(visible("GetItemPanelScript/m_YesButton"));
        EXPECT_FALSE(visible("GetItemPanelScript/m_NoButton"));
        const int lives = Global::lifeNum;
        tap(c.button);
        EXPECT_EQ(gc().m_CurrentGameState, c.after) << c.button;
        // Two more frames, so that an item whose effect changes the state later is caught too.
        frames(2);
        EXPECT_EQ(gc().m_CurrentGameState, c.after) << c.button;
        EXPECT_EQ(Global::lifeNum, lives) << "taking an item or going back costs no life: " << c.button;
        EXPECT_TRUE(visible("PlayPanelScript/m_GetItemButton")) << "stays usable after " << c.button;
    }
}

TEST_F(InPlayPanels, LifeTextIsTheBareCountAndTheStepAllocatesNothing) {
    Global::lifeNum = 0;
    frames(1);
    EXPECT_EQ(text("PlayPanelScript/m_LifeNumText"), "0");
    Global::lifeNum = 12;
    frames(1);
    EXPECT_EQ(text("PlayPanelScript/m_LifeNumText"), "12");

    launch();
    frames(60);  // the ad network's start-up answers, which are not the game's, have arrived
    AllocationCounter::start();
    // More than the 3,601 frames the button needs, so it comes up inside the counted stretch, and
    // showing it must not allocate either.
    frames(3641);  // the get-item button comes up on the way
    EXPECT_EQ(AllocationCounter::stop(), 0);
    EXPECT_TRUE(visible("PlayPanelScript/m_GetItemButton"));
    EXPECT_EQ(gc().m_CurrentGameState, State::PLAY_____PLAYING);
}
