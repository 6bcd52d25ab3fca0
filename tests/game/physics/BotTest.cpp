#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "game/Object/Block.h"
#include "game/Scenes/SettingsPanelScript.h"

namespace {

constexpr long FRAMES_PER_MINUTE = 60L * 60L;

// Lays g_Scene out on the block field the way a stage load does.
void layOutScene() {
    for (int i = 0; i < BlockClass::g_BLOCK_NUM_X; ++i) {
        for (int j = 0; j < BlockClass::g_BLOCK_NUM_Y; ++j) {
            BlockClass& b = *BlockClass::m_BlockClass[j][i];
            b.setStatusAndVisible(0);
            const int c = Global::g_Scene[j][i];
            if (c == 0 || c == 20) continue;
            b.setStatusAndVisible(1);
            b.m_Block->getComponent<Block>()->myGlcolor4f(c);
            b.color = c;
            b.couldBreakFlag = c == 11 ? 0 : 1;
        }
    }
}

// Bands of the five colours from top to bottom, each `rowsPerColour` rows high.
void band(int firstRow, int rowsPerColour, int firstColumn, int lastColumn) {
    const int colours[] = {12, 4, 3, 2, 1};
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < rowsPerColour; ++r) {
            for (int i = firstColumn; i <= lastColumn; ++i) Global::g_Scene[firstRow + c * rowsPerColour + r][i] = colours[c];
        }
    }
}

void clearScene() {
    for (auto& row : Global::g_Scene) {
        for (int& c : row) c = 0;
    }
}

// The first normal stage: four colour bands over a wall of unbreakable blocks whose only
// gap is at its left end.
void firstNormalStage() {
    clearScene();
    for (int first : {3, 11, 19, 27}) band(first, 1, 5, 44);
    for (int i = 0; i <= 3; ++i) Global::g_Scene[35][i] = 20;
    for (int i = 5; i <= 44; ++i) Global::g_Scene[35][i] = 11;
    layOutScene();
}

// The first more-bricks stage, and a breakable block sealed in unbreakable ones that no ball
// can reach, so the stage never clears and the balls play on for as long as the test wants.
void sealedMoreBricksStage() {
    clearScene();
    for (int first : {6, 22, 38, 54, 70}) band(first, 2, 9, 90);
    for (int i = 9; i <= 90; ++i) Global::g_Scene[86][i] = 11;
    for (int i = 0; i <= 2; ++i) {
        for (int j = 0; j <= 2; ++j) Global::g_Scene[j][88 + i] = 11;
    }
    Global::g_Scene[1][89] = 5;
    layOutScene();
}

class Bot : public PhysicsFixture {
protected:
    State state() { return gc().m_CurrentGameState; }

    // Plays the first normal stage with the bot; the frames it took to clear, or -1.
    long clearFirstStage(uint32_t seed, long maxFrames, int controlType = 0, bool editor = false) {
        startGame();
        m_Host->setEditor(editor);
        SettingsPanelScript::m_ControlTypeIndex = controlType;
        engine().random().seed(seed);
        loadEmpty(GC::Layout::NORMAL, GC::Difficulty::NORMAL);
        firstNormalStage();
        Global::lifeNum = 3;
        script("push GC setCurrentGameState PLAY_____START\nbot on\n");
        for (long f = 0; f < maxFrames; ++f) {
            frames(1);
            if (state() == State::CLEAR_____START) return f + 1;
            if (state() != State::PLAY_____PLAYING && state() != State::PLAY_____TOUCH_WAIT) return -1;
        }
        return -1;
    }
};

TEST_F(Bot, ClearsTheFirstNormalStageAndRepeatsItFrameForFrame) {
    const long first = clearFirstStage(7u, 20 * FRAMES_PER_MINUTE);
    ASSERT_GT(first, 0) << "not cleared within 20 simulated minutes (state "
                        << static_cast<int>(state()) << ", " << BlockClass::countBlocksForClear() << " blocks left)";
    RecordProperty("clear_frames", static_cast<int>(first));
    const long again = clearFirstStage(7u, 20 * FRAMES_PER_MINUTE);
    EXPECT_EQ(again, first);
}

TEST_F(Bot, PlaysWithRelativeControlToo) {
    const long frames = clearFirstStage(7u, 20 * FRAMES_PER_MINUTE, 1);
    EXPECT_GT(frames, 0) << BlockClass::countBlocksForClear() << " blocks left";
    RecordProperty("clear_frames", static_cast<int>(frames));
}

TEST_F(Bot, SteersInTheEditorWhereTheRacketFollowsTheMouse) {
    // The window's mouse input is the editor's: the racket follows the pointer whatever the
    // control type, and a click launches only below the middle of the world.
    for (int controlType : {0, 1}) {
        const long frames = clearFirstStage(7u, 20 * FRAMES_PER_MINUTE, controlType, true);
        EXPECT_GT(frames, 0) << "control type " << controlType << ": " << BlockClass::countBlocksForClear()
                             << " blocks left, state " << static_cast<int>(state());
    }
}

TEST_F(Bot, ManyBallsStayInsideTheWallsAndKeepTheirSpeed) {
    // Ten simulated minutes on the fine grid with the pool kept full. Every ball is checked
    // at the end of every frame.
    loadEmpty(GC::Layout::MORE_BRICKS, GC::Difficulty::NORMAL);
    sealedMoreBricksStage();
    Global::lifeNum = 50;
    script("push GC setCurrentGameState PLAY_____START\nbot on\n");
    const float r = 0.2f;
    const float wallX = Global::m_LimitX - r;
    const float wallY = Global::m_LimitY - r;
    const float launchSpeed = BallClass::ballSpeed;
    ASSERT_EQ(launchSpeed, 17.0f);
    long checked = 0;
    long fullFrames = 0;
    for (long f = 0; f < 10 * FRAMES_PER_MINUTE; ++f) {
        frames(1);
        ASSERT_TRUE(state() == State::PLAY_____PLAYING || state() == State::PLAY_____TOUCH_WAIT)
            << "frame " << f << " state " << static_cast<int>(state());
        if (state() == State::PLAY_____TOUCH_WAIT) {
            Global::lifeNum = 50;
            continue;
        }
        // Whenever the pool has thinned out, split back up to its limit.
        if (activeBalls() < 200) {
            for (int before = 0; activeBalls() != before;) {
                before = activeBalls();
                BallClass::splitBalls();
            }
        }
        fullFrames += activeBalls() == BallClass::g_BALL_NUM_MAX ? 1 : 0;
        for (int k = 0; k < BallClass::g_BALL_NUM_MAX; ++k) {
            const BallClass& b = ball(k);
            if (b.status != 1) continue;
            ASSERT_TRUE(std::isfinite(b.posX) && std::isfinite(b.posY)) << "frame " << f << " ball " << k;
            ASSERT_GE(b.posX, -wallX) << "frame " << f << " ball " << k;
            ASSERT_LE(b.posX, wallX) << "frame " << f << " ball " << k;
            ASSERT_LE(b.posY, wallY) << "frame " << f << " ball " << k;
            ASSERT_NEAR(speed(b), launchSpeed, launchSpeed * 0.001f) << "frame " << f << " ball " << k;
            ++checked;
        }
    }
    EXPECT_EQ(cell(89, 1).status, 1);
    EXPECT_GT(fullFrames, 100);
    EXPECT_GT(checked, 1000000);
    RecordProperty("ball_frames_checked", static_cast<int>(checked));
}

}  // namespace
