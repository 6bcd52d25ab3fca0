/*
 * Runs the game without a display and checks what start-up, camera choice, mode selection, state
 * changes and lost or cleared stages leave behind. Apart from the two Calc tests, the tests run on
 * GameFixture, which supplies the running game, its engine and the frame and script helpers.
 * Results are read from shared places: the current state, the counters in Global and the static
 * object pools. The order therefore matters: a mode is chosen first, then a stage is loaded, then
 * objects are placed, and the playing state is entered last, because the next frame judges what it
 * finds.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <set>

#include "AllocationCounter.h"
#include "GameFixture.h"
#include "game/Calc.h"
#include "game/Global.h"
#include "game/Object/BallClass.h"
#include "game/Object/BlockClass.h"
#include "game/Object/ItemClass.h"
#include "game/Object/MissileClass.h"
#include "game/Object/RacketClass.h"

using State = GC::GameState;

// The range 2 to 4 is cut into steps of 0.02, which gives 101 values with both ends included. With
// 5000 evenly spread draws, missing even one of them is practically impossible, so the final count
// is exact.
TEST(Calc, RandomRangeGivesOnlyTheHundredAndOneSteps) {
    engine::HeadlessBackend backend;
    engine::HeadlessPlatform platform("");  // saves nothing
    engine::Engine engine(backend, platform);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        const float v = Calc::getRandomDoubleValueFromTo(2.0f, 4.0f);
        // A draw of 2.46 gives 0.46 * 50 = 23. Rounding is needed because float error can leave
        // 22.9999, which a plain cast would turn into 22.
        const int hundredths = static_cast<int>(std::lround((v - 2.0f) * 50.0f));
        // Rebuilding the value from its index rejects draws between steps: 2.47 would round to a
        // neighbour 0.01 away, far outside the tolerance.
        ASSERT_NEAR(v, 2.0f + hundredths * 0.02f, 1e-5f);
        seen.insert(hundredths);
    }
    EXPECT_EQ(seen.size(), 101u);  // both ends reached
}

// The arguments are x, y, width and height of one box, then of the other. Sharing an edge counts
// as a hit on either axis, while a gap of 0.001 is already a miss.
TEST(Calc, BoxesThatTouchCollide) {
    EXPECT_EQ(Calc::checkCollideTwoObjectsWithObj1PosXObj1PosYObj1WidthObj1HeightObj2PosXObj2PosYObj2WidthObj2Height(
                  0, 0, 1, 1, 1, 0, 1, 1),
              1);
    EXPECT_EQ(Calc::checkCollideTwoObjectsWithObj1PosXObj1PosYObj1WidthObj1HeightObj2PosXObj2PosYObj2WidthObj2Height(
                  0, 0, 1, 1, 1.001f, 0, 1, 1),
              0);
    EXPECT_EQ(Calc::checkCollideTwoObjectsWithObj1PosXObj1PosYObj1WidthObj1HeightObj2PosXObj2PosYObj2WidthObj2Height(
                  0, 0, 1, 1, 0, -1, 1, 1),
              1);
}

using Spine = GameFixture;

TEST_F(Spine, StartUpFillsEveryPoolOnceAndEntersTheMainMenu) {
    EXPECT_EQ(gc().m_CurrentGameState, State::MAIN_MENU);
    // Behind the menu only the main-menu grid's twenty bands are live.
    int live = 0;
    for (const auto& row : BlockClass::m_BlockClass) {
        for (const auto& block : row) {
            ASSERT_TRUE(block);
            // The logical status and the visible object must agree for the whole pool, not just
            // for the live blocks.
            ASSERT_EQ(block->status == 1, block->m_Block->activeSelf());
            live += block->status;
        }
    }
    EXPECT_EQ(live, 20 * 45);
    for (const auto& ball : BallClass::m_BallClass) ASSERT_TRUE(ball && !ball->m_Ball->activeSelf());
    for (const auto& ball : BallClass::m_BallClassByRewardAd) ASSERT_TRUE(ball);
    for (const auto& item : ItemClass::m_ItemClass) ASSERT_TRUE(item);
    for (const auto& item : ItemClass::m_ItemClassByRewardAd) ASSERT_TRUE(item);
    for (const auto& missile : MissileClass::m_MissileClass) ASSERT_TRUE(missile);
    ASSERT_TRUE(RacketClass::m_RacketClass);
    EXPECT_EQ(engine().time().targetFrameRate(), 60);
    EXPECT_FLOAT_EQ(engine().time().fixedDeltaTime(), 1.0f / 60.0f);
    EXPECT_EQ(engine().time().vSyncCount(), 0);
    // 9,100 blocks + 1,900 balls + 20 items + 20 missiles + racket + back plate display objects
    const size_t before = engine().scene().objectCount();
    // Two seconds of frames must not create or destroy display objects, since the pools are filled
    // once and then reused.
    frames(120);
    EXPECT_EQ(engine().scene().objectCount(), before);
}

// One row of the camera table: a screen size in pixels and a layout, then the values expected
// after a stage has loaded.
struct CameraCase {
    int width, height;
    GC::Layout layout;
    float cameraSize, backPlate, backPlateMainMenu;
};

// GoogleTest finds this by argument lookup and uses it to print a failing row in readable form
// instead of as raw bytes.
void PrintTo(const CameraCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " layout " << static_cast<int>(c.layout);
}

class CameraTable : public GameFixture, public ::testing::WithParamInterface<CameraCase> {
    // The test body starts the game itself, because the screen size comes from the parameter.
    void SetUp() override {}
};

TEST_P(CameraTable, AspectRatioChoosesTheRow) {
    const CameraCase c = GetParam();
    startGame(c.width, c.height);
    gc().mySetGameMode(c.layout, GC::Difficulty::NORMAL);
    gc().loadStage(0);
    EXPECT_EQ(engine().mainCamera().orthographicSize, c.cameraSize);
    EXPECT_EQ(Global::m_BackPlatePosY, c.backPlate);
    EXPECT_EQ(Global::m_BackPlatePosY_MainMenu, c.backPlateMainMenu);
    // The top of the field lies 50 units above the back plate, so a plate at -31.2 puts the limit
    // at 18.8.
    EXPECT_EQ(Global::m_LimitY, c.backPlate + 50.0f);
}

// The camera size and the plate depend on both the aspect ratio and the layout, but the menu plate
// follows the ratio alone: it is -18.1 in both 1080x2400 rows and -18.22 in both 2:3 rows.
INSTANTIATE_TEST_SUITE_P(
    Spine, CameraTable,
    ::testing::Values(CameraCase{1080, 2400, GC::Layout::NORMAL, 26.38f, -31.2f, -18.1f},
                      CameraCase{1080, 2400, GC::Layout::MORE_BRICKS, 53.16f, -12.0f, -18.1f},
                      CameraCase{900, 1600, GC::Layout::HARD, 23.55f, -30.5f, -17.5f},       // 9:16
                      CameraCase{1000, 1600, GC::Layout::EASY, 23.55f, -30.5f, -17.7f},      // 10:16
                      CameraCase{1000, 1500, GC::Layout::NORMAL, 19.5f, -34.1f, -18.22f},    // 2:3
                      CameraCase{1000, 1500, GC::Layout::MORE_BRICKS, 40.2f, -17.3f, -18.22f}));

TEST_F(Spine, EveryLoadOnATwoByThreeScreenGivesTheSameCamera) {
    // Measured through the world sizes, 40.2 made the ratio 1.5000001 and the next load took
    // another row: the preview and the play load of one stage disagreed.
    startGame(720, 1080);
    // MORE_BRICKS comes twice so that its second round starts from the NORMAL camera of 19.5,
    // which shows whether the previous camera size leaks into the choice.
    for (const GC::Layout layout : {GC::Layout::MORE_BRICKS, GC::Layout::NORMAL, GC::Layout::MORE_BRICKS}) {
        gc().mySetGameMode(layout, GC::Difficulty::NORMAL);
        const float expected = layout == GC::Layout::MORE_BRICKS ? 40.2f : 19.5f;
        for (int load = 0; load < 3; ++load) {
            // The first load of each layout is a preview and the next two are play loads, and all
            // three must give exactly the same size.
            gc().loadStage(0, load == 0 ? 1 : 0);
            EXPECT_EQ(engine().mainCamera().orthographicSize, expected) << "load " << load;
        }
    }
}

TEST_F(Spine, OddScreenHeightGivesSlightlyMoreThanTwiceTheCameraSize) {
    startGame(1080, 2401);
    gc().updateScreenSize();
    EXPECT_GT(Global::m_ScreenHeight, 2.0f * engine().mainCamera().orthographicSize);
}

TEST_F(Spine, ModeSetsTheLayoutsSizes) {
    gc().mySetGameMode(GC::Layout::HARD, GC::Difficulty::EASY);
    EXPECT_EQ(BlockClass::g_BLOCK_NUM_X, 45);
    EXPECT_EQ(BlockClass::g_BLOCK_NUM_Y, 50);
    EXPECT_EQ(BallClass::g_BALL_SPEED_DEFAULT, 13.0f);
    EXPECT_EQ(BallClass::g_BALL_NUM_MAX, 800);
    EXPECT_EQ(RacketClass::g_RacketWidth, 4.0f);
    EXPECT_EQ(RacketClass::g_RacketHeight, 0.7f);
    // Switching the mode in a running game must replace the values of the previous one. The side
    // limit follows from the grid: 91 columns spaced 0.5 apart span 45.5 units, half of which is
    // 22.75.
    gc().mySetGameMode(GC::Layout::MORE_BRICKS, GC::Difficulty::NORMAL);
    EXPECT_EQ(BlockClass::g_BLOCK_NUM_X, 91);
    EXPECT_EQ(BallClass::g_BALL_NUM_MAX, 1800);
    EXPECT_EQ(Global::m_LimitX, 22.75f);
    // A layout outside the four sets leaves every parameter alone.
    gc().mySetGameMode(static_cast<GC::Layout>(7), GC::Difficulty::NORMAL);
    EXPECT_EQ(BlockClass::g_BLOCK_NUM_X, 91);
    EXPECT_EQ(gc().getStageNum(static_cast<GC::Layout>(7), GC::Difficulty::NORMAL), 0);
}

TEST_F(Spine, ProgressCountersFollowTheClearRules) {
    struct Case {
        int current, highest, result, highestAfter;
    };
    // The result is 1 when the stage after the current one is the highest playable stage once the
    // update is done. Clearing 0 with highest 0 raises it to 1, and repeating that call as 0 of 1
    // changes nothing more. Stage 3 of 10 is far behind and gives 0, and 107 has no successor.
    const Case cases[] = {{0, 0, 1, 1}, {0, 1, 1, 1}, {3, 10, 0, 10}, {107, 107, 0, 107}, {9, 10, 1, 10}};
    gc().mySetGameMode(GC::Layout::EASY, GC::Difficulty::EXTREMELY_EASY);
    for (const Case& c : cases) {
        Global::stageNum_Easy_ExtremelyEasy = c.current;
        Global::couldPlayStageNumMax_Easy_ExtremelyEasy = c.highest;
        EXPECT_EQ(gc().updateCouldPlayStageNum(), c.result) << c.current << "/" << c.highest;
        EXPECT_EQ(Global::couldPlayStageNumMax_Easy_ExtremelyEasy, c.highestAfter);
        EXPECT_EQ(gc().checkLastStage(), c.current == 107 ? 1 : 0);
    }
    Global::stageNum_MoreBricks_ExtremelyEasy = 42;
    // Difficulty 5 falls back to the ExtremelyEasy counter of the layout, unlike an unknown
    // layout, which reads as stage 0.
    EXPECT_EQ(gc().getStageNum(GC::Layout::MORE_BRICKS, static_cast<GC::Difficulty>(5)), 42);
}

// A live breakable block keeps the stage from clearing, so losing balls can be tested.
void addOneBlock() {
    // Only the fields are set, and the display object is left as it was. The colour matters as
    // well as the flag, because a block of colour 21 does not hold the stage open even with its
    // break flag set.
    BlockClass& block = *BlockClass::m_BlockClass[0][0];
    block.status = 1;
    block.couldBreakFlag = 1;
    block.color = 1;
}

TEST_F(Spine, LosingTheLastBallCostsALifeOrEndsTheGame) {
    script("push GC mySetGameMode NORMAL NORMAL\npush GC loadStage 0\n");
    addOneBlock();
    Global::lifeNum = 1;
    gc().setCurrentGameState(State::PLAY_____PLAYING);
    // A play load leaves no ball live, so the first playing frame already counts as losing the
    // last one. With one life left that costs the life, and with none it ends the game.
    frames(1);
    EXPECT_EQ(gc().m_CurrentGameState, State::PLAY_____TOUCH_WAIT);
    EXPECT_EQ(Global::lifeNum, 0);
    gc().setCurrentGameState(State::PLAY_____PLAYING);
    // The racket is enlarged so that the return to the default width of 4.0 at game over can be
    // seen.
    RacketClass::m_RacketClass->setToLargeRacket();
    frames(1);
    EXPECT_EQ(gc().m_CurrentGameState, State::GAME_OVER_____START);
    EXPECT_EQ(Global::lifeNum, 3);
    EXPECT_EQ(RacketClass::m_RacketClass->width, 4.0f);
}

TEST_F(Spine, LifeLostRemovesDroppedItemsButKeepsGivenOnes) {
    script("push GC mySetGameMode NORMAL NORMAL\npush GC loadStage 0\n");
    addOneBlock();
    Global::lifeNum = 2;
    ItemClass::m_ItemClass[3]->setStatusAndVisible(1);
    ItemClass::m_ItemClassByRewardAd[2]->setStatusAndVisible(1);
    gc().setCurrentGameState(State::PLAY_____PLAYING);
    frames(1);
    EXPECT_EQ(ItemClass::m_ItemClass[3]->status, 0);
    EXPECT_EQ(ItemClass::m_ItemClassByRewardAd[2]->status, 1);
}

TEST_F(Spine, OnlyUnbreakableBlocksLeftClearsOnTheFirstPlayingFrame) {
    script("push GC mySetGameMode NORMAL NORMAL\npush GC loadStage 0\n");
    BlockClass::removeAllBlocks();
    BlockClass& wall = *BlockClass::m_BlockClass[5][5];
    wall.status = 1;
    wall.couldBreakFlag = 0;
    wall.color = 11;
    BlockClass& grey = *BlockClass::m_BlockClass[6][5];
    grey.status = 1;
    grey.couldBreakFlag = 1;
    // Colour 21 keeps its break flag at 1 and still must not count towards clearing.
    grey.color = 21;
    gc().setCurrentGameState(State::PLAY_____PLAYING);
    frames(1);
    // No ball is live either, so this also fixes the precedence: a cleared stage wins over a lost
    // life.
    EXPECT_EQ(gc().m_CurrentGameState, State::CLEAR_____START);
    EXPECT_EQ(Global::couldPlayStageNumMax_Normal_Normal, 1);
}

TEST_F(Spine, PlayStartGoesOnToTouchWaitAtOnce) {
    // No frame runs between the push and the checks, so the second change of state must happen
    // inside the first call.
    script(
        "push GC mySetGameMode NORMAL NORMAL\n"
        "push GC loadStage 0\n"
        "push GC setCurrentGameState PLAY_____START\n"
        "expect GC.m_CurrentGameState == PLAY_____TOUCH_WAIT\n"
        "expect GC.m_PreviousGameState == PLAY_____START\n"
        "expect time.timeScale == 0\n");
}

TEST_F(Spine, ResultSequencesWithoutAdvertisingReachTheirMenus) {
    // Each picture lasts two seconds: after 120 frames the state still holds, and frame 121 moves
    // on. The game-over sequence has two such steps, hence the bound of 4.1 seconds.
    script(
        "push GC mySetGameMode NORMAL NORMAL\n"
        "push GC loadStage 0\n"
        "push GC setCurrentGameState CLEAR_____START\n"
        "frames 120\n"
        "expect GC.m_CurrentGameState == CLEAR_____START\n"
        "frames 1\n"
        "expect GC.m_CurrentGameState == CLEAR_____SHOW_CLEAR_TEXT\n"
        "frames 120\n"
        "expect GC.m_CurrentGameState == CLEAR_____SHOW_CLEAR_TEXT\n"
        "frames 1\n"
        "expect GC.m_CurrentGameState == CLEAR_____SHOW_MENU\n"
        "push GC setCurrentGameState GAME_OVER_____START\n"
        "run-until GC.m_CurrentGameState == GAME_OVER_____SHOW_MENU 4.1\n");
}

TEST_F(Spine, ApplicationPauseOnlyPausesPlay) {
    // A pause while waiting for a touch leaves the state alone. One during play moves to PAUSE,
    // and resuming the application does not resume play, which stays paused.
    script(
        "push GC mySetGameMode NORMAL NORMAL\n"
        "push GC loadStage 0\n"
        "push GC setCurrentGameState PLAY_____START\n"
        "app-pause\n"
        "expect GC.m_CurrentGameState == PLAY_____TOUCH_WAIT\n"
        "push GC setCurrentGameState PLAY_____PLAYING\n"
        "app-pause\n"
        "expect GC.m_CurrentGameState == PAUSE\n"
        "expect GC.m_PreviousGameState == PLAY_____PLAYING\n"
        "app-resume\n"
        "expect GC.m_CurrentGameState == PAUSE\n");
    bool logged = false;
    for (const auto& line : engine().log().lines()) logged = logged || line.text == "pause";
    EXPECT_TRUE(logged);
}

TEST_F(Spine, EveryStateHidesTheOtherPanels) {
    engine::GameObject* canvas = engine().scene().find("Canvas");
    ASSERT_NE(canvas, nullptr);
    script("push GC mySetGameMode NORMAL NORMAL\n");
    for (int s = 0; s < GC::GAME_STATE_COUNT; ++s) {
        // Entering a state may lead straight on to another, as PLAY_____START does, but exactly
        // one panel must be showing afterwards.
        gc().setCurrentGameState(static_cast<State>(s));
        int shown = 0;
        for (engine::GameObject* panel : canvas->children()) shown += panel->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1) << "state " << s;
    }
    // A number that is no state must hide every panel rather than leave the last one up.
    gc().setCurrentGameState(static_cast<State>(40));
    for (engine::GameObject* panel : canvas->children()) EXPECT_FALSE(panel->activeSelf());
}

TEST_F(Spine, TheFrameStepAllocatesNothing) {
    frames(60);  // the ad network's start-up requests are answered, and allocate, in the first second
    script("push GC mySetGameMode MORE_BRICKS NORMAL\npush GC loadStage 0\n");
    addOneBlock();
    // Fifty balls start 30 units below the top and head upwards at 13, which takes about 2.3
    // seconds if nothing is in the way. The five measured seconds therefore cover movement and
    // collisions, not just idle frames.
    for (int i = 0; i < 50; ++i) {
        BallClass& ball = *BallClass::m_BallClass[i];
        ball.setStatusAndVisible(1);
        ball.posX = 0.0f;
        ball.posY = Global::m_LimitY - 30.0f;
        ball.vY = 13.0f;
    }
    gc().setCurrentGameState(State::PLAY_____PLAYING);
    // One frame runs before counting starts, so work done once on entering play is not measured.
    frames(1);
    AllocationCounter::start();
    frames(300);
    EXPECT_EQ(AllocationCounter::stop(), 0);
}
