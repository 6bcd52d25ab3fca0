/*
 * Checks that script lines can read and write ball slots and call the ball and racket operations
 * by name. Scripts act on the same static objects as the C++ helpers, so results can be read from
 * either side. Lines that must fail go to the runner directly, so that its false result can be
 * tested.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

using BallScripts = PhysicsFixture;

TEST_F(BallScripts, BallSlotsAreReadableAndWritable) {
    // Slot 7 is filled field by field with its status last, so it counts as a ball only once its
    // position and speed are set.
    script(
        "push BallClass addBallWithPosXPosYVxVy 0 -10 0 13\n"
        "expect count.balls == 1\n"
        "expect BallClass.m_BallClass[0].posY == -10\n"
        "expect BallClass.m_BallClass[0].vY == 13\n"
        "expect BallClass.m_BallClass[0].status == 1\n"
        "set BallClass.m_BallClass[7].posX 2.5\n"
        "set BallClass.m_BallClass[7].vX -3\n"
        "set BallClass.m_BallClass[7].status 1\n"
        "expect count.balls == 2\n"
        "set BallClass.m_BallClassByRewardAd[99].goThroughStatus 1\n"
        "set BallClass.m_BallClassByRewardAd[99].status 1\n"
        "expect count.goThroughBalls == 1\n"
        "expect BallClass.m_BallClassByRewardAd[99].goThroughStatus == 1\n");
    EXPECT_EQ(ball(7).posX, 2.5f);
    EXPECT_EQ(ball(7).vX, -3.0f);
    // Writing the status from a script also shows the ball's picture, so it does more than store a
    // number.
    EXPECT_TRUE(ball(7).m_Ball->activeSelf());
    // Slots outside the pools are script errors, not silent reads.
    EXPECT_FALSE(m_Runner->runLine("expect BallClass.m_BallClassByRewardAd[100].posX == 0", 1));
    // The pools hold 100 and 1800 slots, so these indices are the first ones past the end.
    EXPECT_FALSE(m_Runner->runLine("expect BallClass.m_BallClass[1800].posX == 0", 1));
}

TEST_F(BallScripts, PushOperationsLaunchSplitAndSlow) {
    // The counts add up as 1 + 3 = 4, then four balls splitting into 16, then three more from the
    // single go-through ball for 19. The speed is checked within a narrow window, since 13 * 0.7
    // is not exact in floating point.
    script(
        "push BallClass launchBall 1\n"
        "expect count.balls == 1\n"
        "push BallClass launchMultiBall\n"
        "expect count.balls == 4\n"
        "push BallClass splitBalls\n"
        "expect count.balls == 16\n"
        "push BallClass launchGoThroughBallByRewardAd\n"
        "expect count.goThroughBalls == 1\n"
        "push BallClass splitBallsByRewardAd\n"
        "expect count.balls == 19\n"
        "push BallClass speedUp\n"
        "expect BallClass.ballSpeed > 9.0999\n"
        "expect BallClass.ballSpeed < 9.1001\n"
        "push RacketClass setToLargeRacket\n"
        "expect RacketClass.m_RacketClass.width == 8\n"
        "push RacketClass setToNormalSizeRacket\n"
        "expect RacketClass.m_RacketClass.width == 4\n");
    EXPECT_FALSE(m_Runner->runLine("push BallClass addBallWithPosXPosYVxVy 0 1 x 2", 1));
    // An argument too many is an error, just like the non-numeric one above.
    EXPECT_FALSE(m_Runner->runLine("push BallClass splitBalls 3", 1));
}

}  // namespace
