/*
 * Drives single balls through the racket, the walls and the angle rules, and checks the speed,
 * direction and position that come out. Most tests place a ball with putBall and call one step of
 * BallClass directly; the last runs whole frames, so that a lost ball reaches the life count and
 * the game state. Where a random angle is involved, the checks are ranges, signs or step sizes
 * instead of fixed velocities.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"

namespace {

using Motion = PhysicsFixture;

// The angle above or below the horizontal.
double elevation(const BallClass& b) { return std::atan(std::fabs(static_cast<double>(b.vY) / b.vX)); }

// A ball landing on the racket from above with its centre `offset` right of the racket's
// centre. The ball comes straight down, so the push-out keeps that offset.
void landOnRacket(BallClass& b, const RacketClass& r, float offset, float vx, float vy) {
    const float top = r.posY + r.height * 0.5f;
    b.posX = r.posX + offset;
    b.posY = top + 0.3f;
    b.vX = vx;
    b.vY = vy;
    // The trial position is 0.1 above the top, within the ball's radius of 0.2, while the stored
    // position at 0.3 is still clear of it; so the ball counts as arriving from above.
    float tempX = b.posX;
    float tempY = top + 0.1f;
    b.checkCollideWithRacket(tempX, tempY);
}

TEST_F(Motion, RacketReturnDependsOnTheLandingPointOnly) {
    // The expected numbers below hold for this width alone, where one unit is half of the half
    // width.
    ASSERT_EQ(racket().width, 4.0f);
    // Speed 13 from every incoming direction; one unit right of centre on a width-4 racket.
    const float incoming[][2] = {{0.0f, -13.0f}, {5.0f, -12.0f}, {-12.0f, -5.0f}, {12.0f, -5.0f}};
    for (const auto& v : incoming) {
        BallClass& b = putBall(0, 0, 0, 0, 0);
        landOnRacket(b, racket(), 1.0f, v[0], v[1]);
        // Half of the full deflection of 1.0466667 is 0.5233 radians from the vertical: 13 * sin
        // gives 6.497 and 13 * cos gives 11.260.
        EXPECT_NEAR(b.vX, 6.497f, 0.001f) << v[0] << "," << v[1];
        EXPECT_NEAR(b.vY, 11.260f, 0.001f) << v[0] << "," << v[1];
    }
}

TEST_F(Motion, RacketEdgesAreFlattenedByTheMinimumAngleRule) {
    struct Case {
        float fraction;  // of the half width, right of centre
        bool turned;     // by the minimum-angle rule
    };
    // At 0.9 the ball leaves 0.942 radians from the vertical, about 36 degrees above the
    // horizontal, and is kept; at 0.95 it is down to about 33 degrees and is turned. At 1.1 the
    // centre is past the racket's end, but the ball still touches it.
    const Case cases[] = {{0.0f, false}, {0.9f, false}, {0.95f, true}, {-0.95f, true}, {1.1f, true}, {-0.9f, false}};
    for (const Case& c : cases) {
        BallClass& b = putBall(0, 0, 0, 0, 0);
        landOnRacket(b, racket(), c.fraction * 2.0f, 0.0f, -13.0f);
        EXPECT_NEAR(speed(b), 13.0f, 1e-4f);
        EXPECT_GT(b.vY, 0.0f);
        // A ball landing on the centre goes straight up, so it has no side to check.
        if (c.fraction != 0.0f) {
            EXPECT_EQ(b.vX > 0.0f, c.fraction > 0.0f) << c.fraction;
        }
        if (c.turned) {
            EXPECT_GE(elevation(b), MIN_TURN - 1e-6) << c.fraction;
            EXPECT_LE(elevation(b), MAX_TURN + 1e-6) << c.fraction;
        } else {
            const double theta = c.fraction * 1.0466667;
            EXPECT_NEAR(b.vX, 13.0 * std::sin(theta), 1e-4) << c.fraction;
            EXPECT_NEAR(b.vY, 13.0 * std::cos(theta), 1e-4) << c.fraction;
        }
    }
}

TEST_F(Motion, RacketMovedOntoABallLiftsItOnTop) {
    const float top = racket().posY + racket().height * 0.5f;
    // The stored position is already inside the racket, so it does not tell which side the ball
    // came from.
    BallClass& b = putBall(0, racket().posX + 1.0f, racket().posY + 0.1f, 3.0f, -12.0f);
    float tempX = b.posX + 0.05f, tempY = b.posY - 0.2f;
    const long long before = collisionSounds();
    b.checkCollideWithRacket(tempX, tempY);
    // The ball is set one radius plus one percent above the top, so it no longer touches.
    EXPECT_NEAR(tempY, top + 0.2f * 1.01f, 1e-5f);
    EXPECT_EQ(tempX, b.posX + 0.05f);
    // A plain flip of vY: the landing-point rule would have given about 6.2 here instead of 3.
    EXPECT_EQ(b.vX, 3.0f);
    EXPECT_EQ(b.vY, 12.0f);
    EXPECT_EQ(collisionSounds(), before + 1);
}

TEST_F(Motion, BallFromBesideTheRacketBouncesSideways) {
    const float left = racket().posX - racket().width * 0.5f;
    // A stored position 0.25 left of the edge is outside the radius of 0.2, so the contact at 0.1
    // came from the side.
    BallClass& b = putBall(0, left - 0.25f, racket().posY - 0.2f, 10.0f, -2.0f);
    float tempX = left - 0.1f, tempY = b.posY - 0.03f;
    b.checkCollideWithRacket(tempX, tempY);
    EXPECT_LT(b.vX, 0.0f);
    EXPECT_LE(tempX, left - 0.2f + 1e-6f);  // pushed out of the racket's box
}

TEST_F(Motion, HorizontalBallLeavesEitherWallAtTwentyFiveToThirtyDegreesUpward) {
    for (const float side : {1.0f, -1.0f}) {
        // A frame moves the ball 13 / 60, about 0.217, so from 0.25 away it comes within its
        // radius of the wall.
        BallClass& b = putBall(0, side * (Global::m_LimitX - 0.25f), 0.0f, side * 13.0f, 0.0f);
        b.move();
        EXPECT_EQ(b.vX > 0.0f, side < 0.0f);
        EXPECT_GT(b.vY, 0.0f);
        // The limits are those after the random perturbation, which also acts on a wall hit.
        EXPECT_GE(elevation(b), lowestAfterPerturbation() - 1e-6);
        EXPECT_LE(elevation(b), highestAfterPerturbation() + 1e-6);
        EXPECT_NEAR(speed(b), 13.0f, 1e-4f);
        EXPECT_LT(std::fabs(b.posX), Global::m_LimitX - b.radius);
    }
}

TEST_F(Motion, TopWallReflectsOnlyRisingBalls) {
    const float y = Global::m_LimitY - 0.25f;
    BallClass& rising = putBall(0, 0.0f, y, 6.0f, 11.0f);
    rising.move();
    EXPECT_LT(rising.vY, 0.0f);
    EXPECT_LT(rising.posY, Global::m_LimitY - rising.radius);
    // Already leaving the top zone: no reflection, but still the sound and the angle rules.
    BallClass& leaving = putBall(1, 0.0f, Global::m_LimitY - 0.1f, 13.0f, -0.5f);
    const long long before = collisionSounds();
    leaving.move();
    // The slope of 0.5 / 13 is far too flat, so the ball is made steeper but still goes down and
    // to the right.
    EXPECT_LT(leaving.vY, 0.0f);
    EXPECT_GT(leaving.vX, 0.0f);
    EXPECT_GE(elevation(leaving), lowestAfterPerturbation() - 1e-6);
    EXPECT_EQ(collisionSounds(), before + 1);
}

TEST_F(Motion, MinimumAngleRuleKeepsQuadrantAndSpeed) {
    struct Case {
        float vx, vy;
        bool turned;
    };
    // The pair (12, 7.5) has a slope of 0.625, about 32 degrees, and is turned; (10, 8) with 0.8
    // is kept. Vertical balls have an infinite slope and are kept too.
    const Case cases[] = {{13, 0, true},   {-13, 0, true},  {13, -1, true}, {-13, -1, true}, {12, 7.5f, true},
                          {10, 8, false},  {0, 13, false},  {0, -13, false}, {5, 12, false}, {-0.0f, 0, false},
                          {-7, -7, false}};
    for (const Case& c : cases) {
        BallClass& b = putBall(0, 0, 0, c.vx, c.vy);
        b.checkVelocityAngle();
        const float s = std::sqrt(c.vx * c.vx + c.vy * c.vy);
        EXPECT_NEAR(speed(b), s, 1e-4f) << c.vx << "," << c.vy;
        if (!c.turned) {
            EXPECT_EQ(b.vX, c.vx);
            EXPECT_EQ(b.vY, c.vy);
            continue;
        }
        EXPECT_EQ(b.vX >= 0.0f, c.vx >= 0.0f) << c.vx << "," << c.vy;
        // A vY of zero counts as upwards, so a level ball is sent up.
        EXPECT_EQ(b.vY >= 0.0f, c.vy >= 0.0f) << c.vx << "," << c.vy;
        EXPECT_GE(elevation(b), MIN_TURN - 1e-6);
        EXPECT_LE(elevation(b), MAX_TURN + 1e-6);
    }
}

TEST_F(Motion, MinimumAngleIsOneOfTheHundredAndOneSteps) {
    for (int k = 0; k < 300; ++k) {
        BallClass& b = putBall(0, 0, 0, 13, 1);
        b.checkVelocityAngle();
        const double phi = std::atan2(b.vY, b.vX);
        // The range of 0.0872 radians is cut into 100 steps of about 0.00087, so an angle of
        // 0.47972 comes out as n = 50.
        const double step = (static_cast<double>(0.52333337f) - 0.43611115f) / 100.0;
        const double n = (phi - 0.43611115f) / step;
        ASSERT_NEAR(n, std::round(n), 1e-3);
    }
}

TEST_F(Motion, RandomPerturbationKeepsSpeedAndVerticalSign) {
    BallClass& b = putBall(0, 0, 0, 7.0f, -10.95f);
    const float s = speed(b);
    // The turns build on each other, so a small loss of speed per turn would add up and show.
    for (int k = 0; k < 2000; ++k) {
        b.changeAngleRandom();
        ASSERT_NEAR(speed(b), s, s * 1e-5f);
        ASSERT_LT(b.vY, 0.0f);
        ASSERT_GT(b.vX, 0.0f);
    }
    // A ball at rest has no direction and stays at rest rather than turning into NaN.
    BallClass& still = putBall(1, 0, 0, 0, 0);
    still.changeAngleRandom();
    EXPECT_EQ(still.vX, 0.0f);
    EXPECT_EQ(still.vY, 0.0f);
}

TEST_F(Motion, BallIsLostTheFrameAfterItsCentrePassedTheLine) {
    const float line = racket().posY + BallClass::g_BallDeletePosFromRacket;
    BallClass& b = putBall(0, 5.0f, line + 0.01f, 0.0f, -13.0f);
    // The line is tested before the ball moves: this step starts 0.01 above it and ends about
    // 0.207 below, and the next one finds the ball lost.
    b.move();
    EXPECT_EQ(b.status, 1);  // still above the line before this step
    EXPECT_LT(b.posY, line);
    racket().posX = 5.0f;  // too late: the racket moved under it
    b.move();
    EXPECT_EQ(b.status, 0);
    EXPECT_FALSE(b.m_Ball->activeSelf());
}

TEST_F(Motion, LostBallCostsALifeThroughTheFrameLoop) {
    // One block stays on the field, so an empty stage cannot be what ends play.
    putBlock(0, 0);
    Global::lifeNum = 2;
    putBall(0, 0.0f, racket().posY - 2.45f, 0.0f, -13.0f);
    gc().setCurrentGameState(State::PLAY_____PLAYING);
    frames(3);
    EXPECT_EQ(gc().m_CurrentGameState, State::PLAY_____TOUCH_WAIT);
    EXPECT_EQ(Global::lifeNum, 1);
}

}  // namespace
