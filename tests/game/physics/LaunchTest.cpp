/*
 * Checks how balls enter play: launch angle, speed and position, which slot they take, how they
 * split, and what the speed item does to them. Normal balls and go-through balls live in two
 * separate static pools, and a slot is in use while its status is 1. Splits of either pool put
 * their new balls in the normal one. Most expectations rest on free slots being filled in
 * ascending order, so a test that launches repeatedly and reads slot 0 has to free the pools
 * first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include <algorithm>

namespace {

using Launch = PhysicsFixture;

// Pi is 3.14 here, as in the fixture's turn limits. A turn of 15 * 3.14 / 180 radians then reads
// back as 15; with full pi it would read about 14.992, an error above the 1e-3 tolerance used
// below.
constexpr double DEGREE = 3.14 / 180.0;

// The x part comes first in atan2, so zero is straight up and positive angles lean right: a
// velocity of (5, 5) gives about 45.
double degreesFromVertical(const BallClass& b) { return std::atan2(b.vX, b.vY) / DEGREE; }

// Empties both pools without a stage load, so the next launch lands in slot 0 again and racket
// changes stay in place.
void freeAll() {
    for (auto& b : BallClass::m_BallClass) b->setStatusAndVisible(0);
    for (auto& b : BallClass::m_BallClassByRewardAd) b->setStatusAndVisible(0);
}

TEST_F(Launch, TapLaunchGoesAlmostStraightUpAndExtraBallsFanOut) {
    struct Case {
        int flag;
        double lowest, highest;  // degrees from straight up
    };
    for (const Case c : {Case{1, -0.5, 0.4967}, Case{0, -15.0, 14.9}}) {
        // The starting values lie outside any allowed angle, so the first launch replaces both.
        double seenLow = 90, seenHigh = -90;
        for (int k = 0; k < 600; ++k) {
            freeAll();
            BallClass::launchBall(c.flag);
            const BallClass& b = ball(0);
            ASSERT_EQ(b.status, 1);
            ASSERT_EQ(b.goThroughStatus, 0);
            ASSERT_NEAR(speed(b), 13.0f, 1e-4f);
            const double a = degreesFromVertical(b);
            ASSERT_GE(a, c.lowest - 1e-3);
            ASSERT_LE(a, c.highest + 1e-3);
            seenLow = std::min(seenLow, a);
            seenHigh = std::max(seenHigh, a);
        }
        // The limits alone would also pass if each ball flew the same way, so the extremes must
        // come within a tenth of the range of each end. For the fan that means below -12.01 and
        // above 11.91 degrees.
        EXPECT_LT(seenLow, c.lowest + 0.1 * (c.highest - c.lowest)) << c.flag;
        EXPECT_GT(seenHigh, c.highest - 0.1 * (c.highest - c.lowest)) << c.flag;
    }
    const BallClass& b = ball(0);
    EXPECT_NEAR(b.posY, racket().posY + racket().height * 0.5f + 0.202f, 1e-5f);
    EXPECT_TRUE(b.m_Ball->activeSelf());
    EXPECT_EQ(b.m_Ball->position().x, b.posX);
}

TEST_F(Launch, BallStartsInsideTheWallsWhereverTheRacketIs) {
    struct Case {
        float racketX, ballX;
    };
    const float inside = Global::m_LimitX - 0.2f - 0.01f;
    // The wall limit falls between 11 and 11.05: a racket at 11 launches from its own centre,
    // while one at 11.05 already has its ball moved inwards.
    const Case cases[] = {{15.0f, inside},   {-15.0f, -inside}, {11.05f, inside},
                          {-11.05f, -inside}, {11.0f, 11.0f},   {-3.0f, -3.0f}};
    for (const Case& c : cases) {
        freeAll();
        racket().posX = c.racketX;
        BallClass::launchBall(1);
        EXPECT_NEAR(ball(0).posX, c.ballX, 1e-5f) << c.racketX;
        BallClass::launchGoThroughBallByRewardAd();
        EXPECT_NEAR(BallClass::m_BallClassByRewardAd[0]->posX, c.ballX, 1e-5f) << c.racketX;
    }
}

TEST_F(Launch, GoThroughBallIsYellowAndInItsOwnPool) {
    BallClass::launchGoThroughBallByRewardAd();
    const BallClass& b = *BallClass::m_BallClassByRewardAd[0];
    EXPECT_EQ(b.status, 1);
    EXPECT_EQ(b.goThroughStatus, 1);
    EXPECT_EQ(activeBalls(), 0);
    const engine::Color c = b.m_Ball->color();
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 1.0f);
    EXPECT_EQ(c.b, 0.0f);
    EXPECT_LE(std::fabs(degreesFromVertical(b)), 15.0 + 1e-3);
}

// The three balls take slots 0 to 2. Freeing slot 1 leaves a gap, and the next ball must fill it
// instead of going to slot 3.
TEST_F(Launch, SlotsAreTakenFromTheLowestFreeOne) {
    BallClass::launchMultiBall();
    EXPECT_EQ(activeBalls(), 3);
    ball(1).setStatusAndVisible(0);
    BallClass::addBallWithPosXPosYVxVy(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(ball(1).status, 1);
    EXPECT_EQ(ball(1).posX, 1.0f);
    EXPECT_EQ(ball(1).vY, 4.0f);
    EXPECT_EQ(ball(3).status, 0);
}

TEST_F(Launch, FullPoolTakesNoMoreBalls) {
    // Each ball gets its own x, so an overwritten slot would show: the last must still be at 7.99
    // with its own velocity.
    for (int k = 0; k < BallClass::g_BALL_NUM_MAX; ++k) putBall(k, 0.01f * k, 0.0f, 0.0f, 13.0f);
    BallClass::launchBall(1);
    BallClass::launchMultiBall();
    BallClass::splitBalls();
    BallClass::addBallWithPosXPosYVxVy(0, 0, 1, 1);
    EXPECT_EQ(activeBalls(), 800);
    EXPECT_EQ(ball(799).posX, 0.01f * 799);
    EXPECT_EQ(ball(799).vY, 13.0f);
    EXPECT_EQ(ball(800).status, 0);  // beyond the slots in use for this layout
}

// 300 balls leave 500 free slots, which is 166 full splits of three and two over. Child d of
// source s lands in slot 300 + 3s + d, so source 165 ends at 797 and source 166 fills 798 and 799.
TEST_F(Launch, SplittingThreeHundredBallsStopsAtTheLimit) {
    for (int k = 0; k < 300; ++k) putBall(k, -10.0f + 0.05f * k, 1.0f, 0.0f, 13.0f);
    BallClass::splitBalls();
    EXPECT_EQ(activeBalls(), 800);
    // Sources go in slot order: 0 to 165 got three each, 166 the last two.
    const float dirs[3][2] = {{0.9848231f, -0.17356105f}, {-0.86615807f, 0.49977013f}, {0.86615807f, 0.49977013f}};
    // For a source flying straight up, the directions are 10 degrees below the horizontal to the
    // right, then about 30 above it to the left and to the right.
    struct Check {
        int slot, source, dir;
    };
    for (const Check c : {Check{300, 0, 0}, Check{301, 0, 1}, Check{302, 0, 2}, Check{797, 165, 2},
                          Check{798, 166, 0}, Check{799, 166, 1}}) {
        const BallClass& b = ball(c.slot);
        EXPECT_EQ(b.posX, ball(c.source).posX) << c.slot;
        EXPECT_EQ(b.goThroughStatus, 0);
        EXPECT_NEAR(b.vX, 13.0f * dirs[c.dir][0], 1e-4f) << c.slot;
        EXPECT_NEAR(b.vY, 13.0f * dirs[c.dir][1], 1e-4f) << c.slot;
    }
    EXPECT_EQ(ball(0).vY, 13.0f);  // sources fly on unchanged
}

// Each ball adds three, so the counts go 1, 4, 16. A split that also visited the slots it had just
// filled would pass 4 on the first call.
TEST_F(Launch, NewBallsDoNotSplitAgainInTheSameCall) {
    putBall(0, 0, 0, 0, 13.0f);
    BallClass::splitBalls();
    EXPECT_EQ(activeBalls(), 4);
    BallClass::splitBalls();
    EXPECT_EQ(activeBalls(), 16);
}

TEST_F(Launch, SplitOfGoThroughBallsMakesNormalBalls) {
    BallClass::launchGoThroughBallByRewardAd();
    BallClass::launchGoThroughBallByRewardAd();
    BallClass::splitBallsByRewardAd();
    EXPECT_EQ(activeBalls(), 6);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(ball(k).goThroughStatus, 0);
    EXPECT_EQ(BallClass::m_BallClassByRewardAd[0]->goThroughStatus, 1);
    EXPECT_EQ(BallClass::m_BallClassByRewardAd[1]->goThroughStatus, 1);
    EXPECT_EQ(ball(3).posX, BallClass::m_BallClassByRewardAd[1]->posX);
}

TEST_F(Launch, SpeedItemSlowsTheMainPoolButNotGoThroughBalls) {
    // The velocity (5, 12) has length 13, so the item must bring it to 9.1 and keep the 5 to 12
    // ratio.
    BallClass& flying = putBall(0, 0, 0, 5.0f, 12.0f);
    BallClass::launchGoThroughBallByRewardAd();
    BallClass::speedUp();
    EXPECT_FLOAT_EQ(BallClass::ballSpeed, 13.0f * 0.7f);
    EXPECT_NEAR(speed(flying), 9.1f, 1e-4f);
    EXPECT_NEAR(flying.vX / flying.vY, 5.0f / 12.0f, 1e-5f);
    EXPECT_NEAR(speed(*BallClass::m_BallClassByRewardAd[0]), 13.0f, 1e-4f);
    // Balls launched after the item take the lowered shared speed, not the default.
    BallClass::launchMultiBall();
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(speed(ball(k)), 9.1f, 1e-4f) << k;
    // A second speed item does not slow further: always 70 % of the default.
    BallClass::speedUp();
    EXPECT_NEAR(speed(flying), 9.1f, 1e-4f);
    // The next stage starts at the default again.
    gc().loadStage(0);
    EXPECT_EQ(BallClass::ballSpeed, 13.0f);
}

}  // namespace
