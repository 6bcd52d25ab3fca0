// What the screen tells the player beyond the rules: the dimming behind panels, the hint
// before a launch, the banners, the lost life, where the stage stands, and the look of
// buttons that can't move anything.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../AllocationCounter.h"
#include "PanelFixture.h"
#include "engine/Ui.h"
#include "engine/headless/HeadlessPlatform.h"
#include "game/Effects/Effects.h"
#include "game/Global.h"
#include "game/Object/BallClass.h"
#include "game/Object/BlockClass.h"
#include "game/Object/RacketClass.h"
#include "game/Scenes/FeedbackPanelScript.h"
#include "game/Scenes/PlayPanelScript.h"
#include "game/Scenes/SelectLevelPanelScript.h"
#include "game/PlayerOptions.h"
#include "game/SaveController/PlaySnapshot.h"
#include "game/Scenes/SettingsPanelScript.h"
#include "game/Scenes/UiLayout.h"

using State = GC::GameState;

namespace {

// Two rectangles overlap when they do so on both axes. Shared edges don't count: with one from x 0
// to 10 and the other starting at 10, the test 10 < 10 fails.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class FeedbackPanels : public PanelFixture {
protected:
    // The option is a static that outlives the test, so a test that turns it on must not pass it
    // to the next.
    void TearDown() override { PlayerOptions::g_ReduceMotion = 0; }

    // Starts a stage the way a player does, through the level panel, and leaves the game waiting
    // for the launch. Stages count from 0, so stage 11 is shown as level 12.
    void startStage(const char* layout, int stage) {
        script(std::string("push GC mySetGameMode ") + layout + " NORMAL");
        // The mode is set first because it decides which pair of counters is used. The highest
        // playable stage is raised along with the chosen one, so that the stage is open. A null
        // slot leaves its counter as it was.
        if (int* slot = GC::stageNumSlot(gc().m_Layout, gc().m_DifficultyStatus)) *slot = stage;
        if (int* open = GC::couldPlayStageNumSlot(gc().m_Layout, gc().m_DifficultyStatus)) *open = stage;
        enter(State::SELECT_LEVEL);
        tap("SelectLevelPanelScript/pushStartButton");
    }
    engine::GameObject& dim() { return element("FeedbackDim"); }
    engine::Rect rectOf(const std::string& name) { return engine().ui().rectOf(element(name)); }
    // The cast is to a reference, so on any other platform it throws and the test fails at once.
    engine::HeadlessPlatform& platform() { return dynamic_cast<engine::HeadlessPlatform&>(engine().platform()); }
};

TEST_F(FeedbackPanels, TheFieldIsDimmedBehindThePauseAndResultPanelsOnly) {
    startStage("NORMAL", 0);
    holdStageInPlay();
    struct Case {
        State state;
        bool dimmed;
    };
    // The order tests both directions: undimmed states follow dimmed ones, as the launch wait
    // follows the item choice, so a dimming that failed to go away would be caught.
    const Case cases[] = {
        {State::PLAY_____PLAYING, false}, {State::PAUSE, true}, {State::GET_ITEM_____ITEM_SELECT, true},
        {State::PLAY_____TOUCH_WAIT, false}, {State::CLEAR_____SHOW_MENU, true}, {State::GAME_OVER_____SHOW_MENU, true},
        {State::MAIN_MENU, false}, {State::SELECT_LEVEL, false},
    };
    for (const Case& c : cases) {
        enter(c.state);
        // At 60 frames a second this is half a second, well past the 12 frames of the fade.
        frames(30);  // it fades in within 0.2 s
        EXPECT_EQ(dim().activeInHierarchy(), c.dimmed) << static_cast<int>(c.state);
        if (c.dimmed) {
            EXPECT_FLOAT_EQ(dim().getComponent<engine::Image>()->color.a, FeedbackPanelScript::DIM_ALPHA);
            // Over the whole screen, cut-outs included.
            EXPECT_FLOAT_EQ(rectOf("FeedbackDim").height, static_cast<float>(engine().screen().height));
        }
    }
}

TEST_F(FeedbackPanels, TheHintBeforeTheLaunchSaysWhatTheInputDoesAndKeepsClearOfTheRacket) {
    struct Case {
        bool mouse;
        int controlType;
        const char* hint;
    };
    // With a mouse the wording changes to a click, and the drag is not mentioned even though
    // control type 1 is set.
    const Case cases[] = {{false, 0, "TAP TO LAUNCH"},
                          {false, 1, "TAP TO LAUNCH \xC2\xB7 DRAG TO MOVE"},
                          {true, 1, "CLICK TO LAUNCH"}};
    struct Screen {
        int width, height;
        engine::Rect safe;
    };
    // Phones, and screens wider than 9:16, where the hint keeps to the interface's column.
    const Screen screens[] = {{1080, 2400, {0, 63, 1080, 2253}}, {1080, 1920, {0, 0, 1080, 1860}},
                              {1080, 1620, {0, 0, 1080, 1620}}, {2400, 1080, {120, 0, 2160, 1080}},
                              {1920, 1080, {0, 0, 1920, 1080}}};
    for (const Screen& screen : screens) {
        startOnScreen(screen.width, screen.height, screen.safe);
        // The column is 9:16 of the height, but no wider than the screen. At 2400x1080 it is 607.5
        // pixels wide and starts at 896.25; at 1080x2400 the limit of 1350 is wider than the
        // screen, so it is the full 1080 and starts at 0.
        const float column = std::min(static_cast<float>(screen.width), 9.0f / 16.0f * static_cast<float>(screen.height));
        const float columnLeft = 0.5f * (static_cast<float>(screen.width) - column);
        const std::string where = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        for (const Case& c : cases) {
            // The editor flag is what makes the game word the hint for a mouse. It and the control
            // type are set before the stage starts, so the hint is written from them.
            platform().setEditor(c.mouse);
            SettingsPanelScript::m_ControlTypeIndex = c.controlType;
            startStage("NORMAL", 0);
            holdStageInPlay();
            frames(1);
            ASSERT_EQ(gc().m_CurrentGameState, State::PLAY_____TOUCH_WAIT);
            const std::string name = "FeedbackPanelScript/m_LaunchHintText";
            ASSERT_TRUE(visible(name)) << c.hint;
            EXPECT_EQ(text(name), c.hint);
            const engine::Rect hint = rectOf(name);
            const RacketClass& racket = *RacketClass::m_RacketClass;
            // posY is the racket's centre, so half the height is taken off to reach its lower
            // edge. Only y is used, so the x of 0 doesn't matter.
            const float racketBottom =
                engine().mainCamera().worldToScreen({0.0f, racket.posY - 0.5f * racket.height}).y;
            EXPECT_LE(hint.y + hint.height, racketBottom) << where << ": under the racket";
            EXPECT_GE(hint.y, screen.safe.y) << where << ": inside the safe area";
            // The tighter of the two limits counts on each side. At 2400x1080 the safe area starts
            // at 120 but the column at 896.25, so the hint may not go left of 896.25.
            EXPECT_GE(hint.x, std::max(screen.safe.x, columnLeft)) << where << ": inside the column";
            EXPECT_LE(hint.x + hint.width, std::min(screen.safe.x + screen.safe.width, columnLeft + column))
                << where << ": inside the column";
            for (const auto& o : engine().scene().objects()) {
                // Only buttons on view matter; those of hidden panels may lie in the same place.
                if (o->getComponent<engine::Button>() == nullptr || !o->activeInHierarchy()) continue;
                EXPECT_FALSE(overlap(hint, engine().ui().rectOf(*o))) << o->name();
            }
        }
        // The last case leaves the mouse on, so it is switched off before the launch by touch.
        platform().setEditor(false);
        script("touch-down-world 0 -15\nframes 1\ntouch-up\nframes 1");
        EXPECT_EQ(gc().m_CurrentGameState, State::PLAY_____PLAYING);
        EXPECT_FALSE(visible("FeedbackPanelScript/m_LaunchHintText"));
    }
}

TEST_F(FeedbackPanels, TheHintFollowsInsetsThatChangeAfterTheStart) {
    // As the page has it: the insets it reads at load, then others after a rotation or a
    // toolbar, the screen keeping its size.
    struct Case {
        engine::Rect safe;
    };
    const Case cases[] = {{{0, 200, 1080, 2100}}, {{0, 0, 1080, 2400}}, {{90, 150, 900, 2150}}};
    startOnScreen(1080, 2400, {0, 63, 1080, 2253});
    startStage("NORMAL", 0);
    holdStageInPlay();
    frames(1);
    ASSERT_EQ(gc().m_CurrentGameState, State::PLAY_____TOUCH_WAIT);
    const RacketClass& racket = *RacketClass::m_RacketClass;
    // Measured once, before the insets change, because the racket is expected to stay where it is
    // while only the hint moves.
    const float racketBottom = engine().mainCamera().worldToScreen({0.0f, racket.posY - 0.5f * racket.height}).y;
    for (const Case& c : cases) {
        // The screen's size is unchanged, so a layout redone only on a resize would miss this. One
        // frame must be enough for the hint to follow.
        engine().screen().safeArea = c.safe;
        frames(1);
        const engine::Rect hint = rectOf("FeedbackPanelScript/m_LaunchHintText");
        // The hint's middle is halfway between the racket's lower edge and the bottom of the safe
        // area. With those at 500 and 200 it would be at 350, give or take a pixel.
        EXPECT_NEAR(hint.y + 0.5f * hint.height, 0.5f * (racketBottom + c.safe.y), 1.0f) << c.safe.y;
        EXPECT_GE(hint.x, c.safe.x) << c.safe.x;
        EXPECT_LE(hint.x + hint.width, c.safe.x + c.safe.width) << c.safe.x;
    }
}

TEST_F(FeedbackPanels, TheTextsOfTheMomentAreWrittenWithoutAllocating) {
    // The longest hint, a banner and a ball count, each written anew in a frame that changes
    // no state: the short hint first, then the long one.
    SettingsPanelScript::m_ControlTypeIndex = 0;
    // The longest layout name together with a level of three digits gives the level line a long
    // text as well.
    startStage("MORE_BRICKS", 107);
    holdStageInPlay();
    ASSERT_EQ(text("FeedbackPanelScript/m_LaunchHintText"), FeedbackPanelScript::TAP_HINT);
    SettingsPanelScript::m_ControlTypeIndex = 1;
    // Counting starts after the stage is set up and stops before the checks, because the strings
    // those build may allocate. The calls to enter lie inside, so changing the state must not
    // allocate either.
    AllocationCounter::start();
    frames(2);
    enter(State::PLAY_____TOUCH_WAIT);
    frames(2);
    enter(State::GAME_OVER_____START);
    frames(2);
    enter(State::PLAY_____PLAYING);
    // The count is only shown with more than one ball in play, so extra balls are needed to have
    // it written at all.
    BallClass::launchMultiBall();
    frames(2);
    const long allocations = AllocationCounter::stop();
    EXPECT_EQ(text("FeedbackPanelScript/m_LaunchHintText"), FeedbackPanelScript::DRAG_HINT);
    EXPECT_EQ(text("PlayPanelScript/m_LevelText"), "MORE BRICKS \xC2\xB7 LEVEL 108");
    EXPECT_EQ(allocations, 0);
}

TEST_F(FeedbackPanels, ABannerFillsTheTwoStillSecondsOfAClearAndOfTheLastLife) {
    startStage("HARD", 11);
    const std::string banner = "FeedbackPanelScript/m_BannerPicture";
    struct Case {
        State start, next;
        const char* words;
    };
    // Each case pairs the state that shows the banner with the one that must take it away. Stage
    // 11 counts from 0, hence level 12 in the words.
    for (const Case& c : {Case{State::CLEAR_____START, State::CLEAR_____SHOW_CLEAR_TEXT, "LEVEL 12 CLEAR"},
                          Case{State::GAME_OVER_____START, State::GAME_OVER_____SHOW_GAME_OVER_TEXT, "OUT OF LIVES"}}) {
        enter(c.start);
        frames(1);
        ASSERT_TRUE(visible(banner)) << c.words;
        EXPECT_EQ(text(banner), c.words);
        // Half a second in, the banner's opening animation must have ended at exactly its normal
        // scale.
        frames(30);
        EXPECT_FLOAT_EQ(element(banner).drawScale().x, 1.0f) << "settled at its size";
        // The extra frame after the state is reached gives the panel its turn to hide the banner.
        script("run-until GC.m_CurrentGameState == " +
               std::string(c.next == State::CLEAR_____SHOW_CLEAR_TEXT ? "CLEAR_____SHOW_CLEAR_TEXT"
                                                                      : "GAME_OVER_____SHOW_GAME_OVER_TEXT") +
               " 3\nframes 1");
        EXPECT_FALSE(visible(banner)) << "the result picture takes over";
    }
}

TEST_F(FeedbackPanels, ALostLifeGlowsAtTheEdgesAndSwellsTheCount) {
    // The second pass has reduced motion on: the glow and the swelling must then stay away, while
    // the red count still tells the player of the loss.
    for (int reduced : {0, 1}) {
        PlayerOptions::g_ReduceMotion = reduced;
        startStage("NORMAL", 0);
        script("push Test liveBlock");
        // Set after the stage has started, so that the loss below is sure to lead from 3 to 2.
        Global::lifeNum = 3;
        script("touch-down-world 0 -15\nframes 1\ntouch-up");
        // With every ball at status 0 none is left in play, which costs a life within the next two
        // frames.
        for (int i = 0; i < BallClass::g_BALL_NUM_MAX; ++i) BallClass::m_BallClass[i]->setStatusAndVisible(0);
        frames(2);
        ASSERT_EQ(Global::lifeNum, 2);
        engine::GameObject& count = element("PlayPanelScript/m_LifeNumText");
        EXPECT_EQ(element("FeedbackVignette").activeSelf(), reduced == 0);
        EXPECT_EQ(count.drawScale().x > 1.0f, reduced == 0);
        // The count is normally white, with green at 1, so a drop in green is what turns it red.
        EXPECT_LT(count.getComponent<engine::Text>()->color.g, 0.9f) << "the count turns red";
        // One second later the glow must be gone and the count back at its own size and colour, so
        // nothing carries over into the next life.
        frames(60);
        EXPECT_FALSE(element("FeedbackVignette").activeSelf());
        EXPECT_FLOAT_EQ(count.drawScale().x, 1.0f);
        EXPECT_FLOAT_EQ(count.getComponent<engine::Text>()->color.g, 1.0f);
    }
}

TEST_F(FeedbackPanels, ThePlayScreenSaysWhereTheStageStands) {
    struct Case {
        const char* layout;
        int stage;
        const char* line;
    };
    for (const Case& c : {Case{"NORMAL", 11, "NORMAL \xC2\xB7 LEVEL 12"}, Case{"MORE_BRICKS", 0, "MORE BRICKS \xC2\xB7 LEVEL 1"},
                          Case{"EASY", 107, "EASY \xC2\xB7 LEVEL 108"}}) {
        startStage(c.layout, c.stage);
        EXPECT_EQ(text("PlayPanelScript/m_LevelText"), c.line);
    }
    // The new row keeps clear of every button of the panel, those that come later included.
    for (const auto& o : engine().scene().objects()) {
        // rfind from position 0 matches only names that begin with the prefix. Everything in the
        // panel is switched on, and no frame runs before the rectangles are compared, so nothing
        // is hidden again in between.
        if (o->name().rfind("PlayPanelScript/", 0) == 0) o->setActive(true);
    }
    for (const char* name : {"PlayPanelScript/m_LevelText", "PlayPanelScript/m_BallCountText",
                             "PlayPanelScript/m_BlocksLeftTrack", "PlayPanelScript/m_BlocksLeftBar"}) {
        for (const auto& o : engine().scene().objects()) {
            if (o->getComponent<engine::Button>() == nullptr || !o->activeInHierarchy()) continue;
            EXPECT_FALSE(overlap(rectOf(name), engine().ui().rectOf(*o))) << name << " under " << o->name();
        }
    }
    // The balls in play, when there is more than one.
    startStage("NORMAL", 0);
    // A touch held for one frame and then released launches the ball. With just that one in play
    // the count has to stay hidden.
    script("touch-down-world 0 -15\nframes 1\ntouch-up\nframes 1");
    EXPECT_FALSE(visible("PlayPanelScript/m_BallCountText"));
    BallClass::launchMultiBall();
    frames(1);
    ASSERT_TRUE(visible("PlayPanelScript/m_BallCountText"));
    EXPECT_EQ(text("PlayPanelScript/m_BallCountText"), std::to_string(BallClass::countActiveBalls()) + " BALLS");

    // The bar of the blocks left shrinks with every break and goes at the last.
    const float full = rectOf("PlayPanelScript/m_BlocksLeftTrack").width;
    // Taken before any block breaks, as the whole against which the bar is measured.
    const int total = BlockClass::countBlocksForClear();
    int broken = 0;
    // Stops at half the blocks, so the stage isn't cleared and the bar still has a width to
    // measure. A total of 41 gives 20 breaks.
    for (int j = 0; j < BlockClass::g_BLOCK_NUM_Y && broken < total / 2; ++j) {
        for (int i = 0; i < BlockClass::g_BLOCK_NUM_X && broken < total / 2; ++i) {
            const BlockClass& b = *BlockClass::m_BlockClass[j][i];
            // Only blocks that count towards the clear are broken, so each break takes one off the
            // number left. The array is indexed by row and then column, whereas breakBlock takes
            // the column first.
            if (b.status == 1 && b.couldBreakFlag == 1 && b.color != 21) {
                BlockClass::breakBlock(i, j);
                ++broken;
            }
        }
    }
    frames(1);
    EXPECT_EQ(gc().m_PlayPanel->blocksLeftForClear(), total - broken);
    // With 20 of 40 blocks broken the bar is half as wide as its track, to within a pixel.
    EXPECT_NEAR(rectOf("PlayPanelScript/m_BlocksLeftBar").width,
                full * static_cast<float>(total - broken) / static_cast<float>(total), 1.0f);
    // The left edges stay together, so the bar shrinks from the right.
    EXPECT_EQ(rectOf("PlayPanelScript/m_BlocksLeftBar").x, rectOf("PlayPanelScript/m_BlocksLeftTrack").x);
}

TEST_F(FeedbackPanels, TheBlocksLeftAreCountedForALifeThatComesIntoPlayWithoutAWait) {
    // The bot launches in the wait's first frame, and a game put back from a snapshot comes
    // straight into play: the bar must measure this stage, not the one counted before it.
    startStage("NORMAL", 0);
    // This frame of waiting lets the panel count stage 0, which gives it an outdated number to
    // hold on to.
    frames(1);
    ASSERT_EQ(gc().m_CurrentGameState, State::PLAY_____TOUCH_WAIT);
    // The blocks are exchanged without a new wait, so a panel that counts only while waiting would
    // still measure stage 0.
    script("push GC loadStage 5");
    enter(State::PLAY_____PLAYING);
    frames(1);
    EXPECT_EQ(gc().m_PlayPanel->blocksLeftForClear(), BlockClass::countBlocksForClear());
}

TEST_F(FeedbackPanels, TheLevelLineFollowsAGamePutBackFromASnapshot) {
    // A resume and the window's replays come into play without a stage start.
    startStage("NORMAL", 11);
    // The game is saved at level 12 of NORMAL, and a different stage is then started, so the level
    // line must really change after the restore. The restore reads from this buffer by pointer and
    // size, so it must stay alive until then.
    std::vector<uint8_t> snapshot;
    PlaySnapshot::capture(snapshot, gc().m_CurrentGameState, gc().m_PreviousGameState, 0);
    startStage("HARD", 3);
    ASSERT_EQ(text("PlayPanelScript/m_LevelText"), "HARD \xC2\xB7 LEVEL 4");
    PlaySnapshot::restoreExactly(snapshot.data(), snapshot.size());
    frames(1);
    EXPECT_EQ(text("PlayPanelScript/m_LevelText"), "NORMAL \xC2\xB7 LEVEL 12");
}

TEST_F(FeedbackPanels, LevelStepsThatCannotMoveAreDimmedAndWorkAsEver) {
    struct Case {
        int open, stage;
        bool previous, next, previous2, next2;  // dimmed
    };
    // Both numbers count from 0. With stages 0 to 37 open, the single steps are never dimmed, not
    // even at either end, while a double step is dimmed at the end it points to. With only stage 0
    // open all four are dimmed.
    const Case cases[] = {
        {0, 0, true, true, true, true},
        {37, 0, false, false, true, false},
        {37, 37, false, false, false, true},
        {37, 30, false, false, false, false},
    };
    const char* const buttons[] = {"pushPreviousButton", "pushNextButton", "pushPrevious2Button", "pushNext2Button"};
    for (const Case& c : cases) {
        // The mode has to be the one whose counters are written next, or the panel would read
        // another pair.
        script("push GC mySetGameMode NORMAL NORMAL");
        Global::couldPlayStageNumMax_Normal_Normal = c.open;
        Global::stageNum_Normal_Normal = c.stage;
        enter(State::SELECT_LEVEL);
        frames(1);
        const bool dimmed[] = {c.previous, c.next, c.previous2, c.next2};
        for (int b = 0; b < 4; ++b) {
            const std::string name = std::string("SelectLevelPanelScript/") + buttons[b];
            const engine::Color face = element(name).getComponent<engine::Image>()->color;
            EXPECT_EQ(face.r == UI_DIMMED_BUTTON_COLOUR.r && face.b == UI_DIMMED_BUTTON_COLOUR.b, dimmed[b])
                << c.open << "/" << c.stage << " " << buttons[b];
            // The dimming is only a look: the button must still accept presses.
            EXPECT_TRUE(element(name).getComponent<engine::Button>()->interactable) << buttons[b];
        }
    }
    // Pressed anyway, a dimmed step does what it always did: it stays, and lays the stage out.
    Global::couldPlayStageNumMax_Normal_Normal = 0;
    Global::stageNum_Normal_Normal = 0;
    enter(State::SELECT_LEVEL);
    // The field is emptied first, so blocks found after the press can only have been laid out by
    // it.
    BlockClass::removeAllBlocks();
    tap("SelectLevelPanelScript/pushNextButton");
    EXPECT_EQ(gc().m_SelectLevelPanel->m_StageNum, 0);
    EXPECT_GT(BlockClass::countLiveBlocks(), 0);
}

TEST_F(FeedbackPanels, TheChosenControlTypeIsRingedOnItsButton) {
    // The second pass starts from the first one's choice, so the ring has to leave one button and
    // appear on the other.
    for (int type : {0, 1}) {
        enter(State::SETTINGS);
        tap(type == 0 ? "SettingsPanelScript/pushControl0Button" : "SettingsPanelScript/pushControl1Button");
        const std::string ring = type == 0 ? "SettingsPanelScript/m_Control0ButtonCursor"
                                           : "SettingsPanelScript/m_Control1ButtonCursor";
        const std::string other = type == 0 ? "SettingsPanelScript/m_Control1ButtonCursor"
                                            : "SettingsPanelScript/m_Control0ButtonCursor";
        ASSERT_TRUE(visible(ring));
        EXPECT_FALSE(visible(other));
        const engine::Rect r = rectOf(ring);
        const engine::Rect b = rectOf(type == 0 ? "SettingsPanelScript/pushControl0Button"
                                                : "SettingsPanelScript/pushControl1Button");
        // The ring must extend past the button on all four sides, or the button would cover part
        // of it.
        EXPECT_TRUE(r.x < b.x && r.y < b.y && r.x + r.width > b.x + b.width && r.y + r.height > b.y + b.height);
    }
}

}  // namespace
