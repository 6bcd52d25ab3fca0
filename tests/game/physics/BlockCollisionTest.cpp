#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "PhysicsFixture.h"

namespace {

using Blocks = PhysicsFixture;

// Column 22 is centred on x = 0 in the 45-column layouts.
constexpr int MID = 22;
constexpr int ROW = 20;

TEST_F(Blocks, BallRisingIntoABottomFaceReversesAndBreaksOnlyBreakableBlocks) {
    struct Case {
        int code;
        int statusAfter;
    };
    for (const Case c : {Case{1, 0}, Case{12, 0}, Case{11, 1}}) {
        BlockClass& b = putBlock(MID, ROW, c.code);
        BallClass& ball = putBall(0, b.posX, b.posY - 0.55f, 0.0f, 13.0f);
        const long long before = collisionSounds();
        ball.move();
        EXPECT_EQ(ball.vX, 0.0f) << c.code;  // a vertical ball stays vertical under the perturbation
        EXPECT_EQ(ball.vY, -13.0f) << c.code;
        EXPECT_EQ(b.status, c.statusAfter) << c.code;
        EXPECT_EQ(b.m_Block->activeSelf(), c.statusAfter == 1) << c.code;
        EXPECT_EQ(collisionSounds(), before + 1) << c.code;
        EXPECT_LT(ball.posY + ball.radius, b.posY - 0.25f);
    }
}

TEST_F(Blocks, SlantedHitOnAJointBouncesOffTheSecondBlockOnly) {
    BlockClass& left = putBlock(MID, ROW);
    BlockClass& right = putBlock(MID + 1, ROW);
    BallClass& ball = putBall(0, left.posX + 0.32f, left.posY - 0.5f, 5.0f, 12.0f);
    ball.move();
    EXPECT_EQ(left.status, 1);  // its corner was covered by the neighbour
    EXPECT_EQ(right.status, 0);
    EXPECT_LT(ball.vY, 0.0f);
    EXPECT_GT(ball.vX, 0.0f);
    EXPECT_NEAR(speed(ball), 13.0f, 1e-4f);
}

TEST_F(Blocks, FreeCornerReflectsOffTheCornerPoint) {
    BlockClass& b = putBlock(MID, ROW);
    const float v = 13.0f / std::sqrt(2.0f);
    BallClass& ball = putBall(0, b.posX - 0.46f, b.posY - 0.46f, v, v);
    ball.move();
    EXPECT_EQ(b.status, 0);
    EXPECT_LT(ball.vX, 0.0f);
    EXPECT_LT(ball.vY, 0.0f);
    EXPECT_NEAR(std::atan2(-ball.vY, -ball.vX), 3.14159265 / 4.0, 0.02);
    EXPECT_NEAR(speed(ball), 13.0f, 1e-4f);
}

TEST_F(Blocks, CornerReflectionKeepsTheBallLeavingOutward) {
    // The block is moved to (0, 0) for this; only its position is read.
    BlockClass& b = putBlock(MID, ROW);
    b.setPosition(0.0f, 0.0f);
    ASSERT_EQ(BallClass::g_BALL_SPEED_DEFAULT, 13.0f);
    struct Case {
        int hitPos;
        float probeX, probeY, vx, vy, expectX, expectY;
    };
    const Case cases[] = {
        {4, -0.45f, -0.45f, 5, 12, -12, -5},             // plain reflection, no guard
        {4, -0.45f, -0.45f, 0, 13, -12.803f, -2.256f},   // (-13, 0) would run along the face
        {1, 0.45f, 0.45f, 0, -13, 12.803f, 2.256f},
        {2, 0.45f, -0.45f, -13, 0, 2.256f, -12.803f},    // (0, -13) would not leave sideways
        {3, -0.45f, 0.45f, 12, -5, -5, 12},
        {4, -0.25f, -0.25f, 3, 4, 3, 4},                 // probe on the corner point: kept
    };
    for (const Case& c : cases) {
        BallClass& ball = putBall(0, 0, 0, c.vx, c.vy);
        float tx = c.probeX, ty = c.probeY;
        ball.collideWithEdge(tx, ty, MID, ROW, c.hitPos);
        EXPECT_NEAR(ball.vX, c.expectX, 1e-3f) << "hitPos " << c.hitPos << " v " << c.vx << "," << c.vy;
        EXPECT_NEAR(ball.vY, c.expectY, 1e-3f) << "hitPos " << c.hitPos << " v " << c.vx << "," << c.vy;
        EXPECT_EQ(tx, c.probeX);
        EXPECT_EQ(ty, c.probeY);
    }
}

TEST_F(Blocks, GoThroughBallBreaksBreakableBlocksAndBouncesOffUnbreakableOnes) {
    // Rising exactly on the joint of two blocks: both are met flat in one sub-step.
    BlockClass& a = putBlock(MID, ROW);
    BlockClass& b = putBlock(MID + 1, ROW);
    BallClass& ball = putBall(0, a.posX + 0.25f, a.posY - 0.5f, 0.0f, 13.0f);
    ball.goThroughStatus = 1;
    const float startY = ball.posY;
    const long long before = collisionSounds();
    ball.move();
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(b.status, 0);
    EXPECT_EQ(ball.vY, 13.0f);
    EXPECT_FLOAT_EQ(ball.posY, startY + 13.0f / 60.0f);
    EXPECT_EQ(collisionSounds(), before + 2);

    // An unbreakable block turns it back like any ball and stays.
    BlockClass& wall = putBlock(MID, ROW - 2, 11);
    ball.posX = wall.posX;
    ball.posY = wall.posY - 0.55f;
    ball.vX = 0.0f;
    ball.vY = 13.0f;
    ball.move();
    EXPECT_EQ(ball.vY, -13.0f);
    EXPECT_EQ(wall.status, 1);
    EXPECT_EQ(wall.m_Block->activeSelf(), true);

    // Off an exposed corner as well.
    ball.posX = wall.posX - 0.46f;
    ball.posY = wall.posY - 0.46f;
    ball.vX = 13.0f / std::sqrt(2.0f);
    ball.vY = 13.0f / std::sqrt(2.0f);
    ball.move();
    EXPECT_LT(ball.vY, 0.0f);
    EXPECT_EQ(wall.status, 1);
}

TEST_F(Blocks, BallAlreadyWithinABlocksReach) {
    // Normal ball: full reversal and no motion this frame. Go-through ball: passes on without
    // breaking that block in the sub-step.
    for (const int goThrough : {0, 1}) {
        BlockClass& b = putBlock(MID, ROW);
        BallClass& ball = putBall(0, b.posX + 0.1f, b.posY - 0.1f, 4.0f, 12.0f);
        ball.goThroughStatus = goThrough;
        ball.move();
        EXPECT_EQ(b.status, 1) << goThrough;
        if (goThrough == 0) {
            EXPECT_EQ(ball.posX, b.posX + 0.1f);
            EXPECT_EQ(ball.posY, b.posY - 0.1f);
            EXPECT_EQ(ball.vX, -4.0f);
            EXPECT_EQ(ball.vY, -12.0f);
        } else {
            EXPECT_GT(ball.posY, b.posY - 0.1f);
            EXPECT_EQ(ball.vY, 12.0f);
        }
    }
}

TEST_F(Blocks, WindowIsCutAtTheGridEdges) {
    struct Case {
        GC::Layout layout;
        int i, j;
        float vy;  // toward the block from inside the field
    };
    const Case cases[] = {{GC::Layout::NORMAL, 0, 0, 13},       {GC::Layout::NORMAL, 44, 0, 13},
                          {GC::Layout::NORMAL, 0, 49, -13},     {GC::Layout::NORMAL, 44, 49, -13},
                          {GC::Layout::MORE_BRICKS, 90, 99, -17}, {GC::Layout::MORE_BRICKS, 0, 0, 17}};
    for (const Case& c : cases) {
        loadEmpty(c.layout, GC::Difficulty::NORMAL);
        BlockClass& b = putBlock(c.i, c.j);
        const float side = c.vy > 0 ? -1.0f : 1.0f;
        // Row 0 touches the top wall, so the ball comes from below there: side is the ball's side.
        BallClass& ball = putBall(0, b.posX, b.posY + side * 0.55f, 0.0f, c.vy);
        ball.move();
        EXPECT_EQ(b.status, 0) << c.i << "," << c.j;
        EXPECT_EQ(ball.vY, -c.vy) << c.i << "," << c.j;
    }
}

TEST_F(Blocks, ReachableCellsDecideLikeTheWholeWindow) {
    // The same seeded game, once with every window cell looked at and once with only the
    // reachable ones, must end in exactly the same state.
    auto run = [this](bool whole) {
        startGame();
        engine().random().seed(99u);
        loadEmpty(GC::Layout::MORE_BRICKS, GC::Difficulty::NORMAL);
        for (int j = 0; j < 100; ++j) {
            for (int i = 0; i < 91; ++i) {
                const int pattern = (i * 7 + j * 3) % 11;
                if (pattern < 4) putBlock(i, j, pattern == 0 ? 11 : 1);
            }
        }
        const int laidOut = BlockClass::countLiveBlocks();
        // A racket as wide as the field keeps every ball in play.
        racket().width = 100.0f;
        for (int k = 0; k < 600; ++k) {
            const float angle = 0.37f + 0.01f * static_cast<float>(k);
            putBall(k, -20.0f + 0.067f * static_cast<float>(k), Global::m_LimitY - 55.0f, 17.0f * std::sin(angle),
                    17.0f * std::cos(angle));
        }
        BallClass::g_ScanWholeWindow = whole;
        gc().setCurrentGameState(State::PLAY_____PLAYING);
        frames(900);
        BallClass::g_ScanWholeWindow = false;
        uint64_t hash = 1469598103934665603ull;
        auto mix = [&hash](uint64_t v) { hash = (hash ^ v) * 1099511628211ull; };
        for (int k = 0; k < BallClass::g_BALL_NUM_MAX; ++k) {
            const BallClass& b = ball(k);
            uint32_t bits[4];
            std::memcpy(&bits[0], &b.posX, 4);
            std::memcpy(&bits[1], &b.posY, 4);
            std::memcpy(&bits[2], &b.vX, 4);
            std::memcpy(&bits[3], &b.vY, 4);
            for (uint32_t v : bits) mix(v);
            mix(static_cast<uint64_t>(b.status));
        }
        for (int j = 0; j < 100; ++j) {
            for (int i = 0; i < 91; ++i) mix(static_cast<uint64_t>(cell(i, j).status));
        }
        return std::make_pair(hash, laidOut - BlockClass::countLiveBlocks());
    };
    const auto narrow = run(false);
    const auto whole = run(true);
    EXPECT_EQ(narrow.first, whole.first);
    EXPECT_EQ(narrow.second, whole.second);
    EXPECT_GT(narrow.second, 100);  // the balls really broke blocks
}

}  // namespace
