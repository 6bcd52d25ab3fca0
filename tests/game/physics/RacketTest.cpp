/*
 * Checks the racket's timed missile volleys, its width changes and the way a stage load resets its
 * powers. The tests call the racket's methods directly or through script lines and then read its
 * public fields. Width is kept both as a collision box and as the scale of the picture, and the
 * two have to change together.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PhysicsFixture.h"

namespace {

using Racket = PhysicsFixture;

// The sum is compared exactly, because rounding in twelve float additions decides whether a volley
// comes one frame earlier or later.
TEST_F(Racket, TwelveStepsMakeExactlyTheVolleyInterval) {
    float t = 0.0f;
    for (int k = 0; k < 12; ++k) t += 1.0f / 60.0f;
    EXPECT_EQ(t, RacketClass::launchInterVal);
}

TEST_F(Racket, MissileVolleysComeEveryThirteenFrames) {
    // From construction the timer holds 0.3, so the first volley comes on the first frame.
    RacketClass& r = racket();
    ASSERT_EQ(r.tempTime, 0.3f);
    r.setMissileStatus();
    EXPECT_EQ(r.missileLifeTime, 10.0f);
    std::vector<int> volleys;
    for (int frame = 0; frame < 60; ++frame) {
        // A volley sets the timer to zero, which is how it is noticed here. After one on frame 0,
        // frames 1 to 12 bring the timer exactly to the interval, which is not yet enough, so the
        // next comes on frame 13.
        r.timerUpdate();
        if (r.tempTime == 0.0f) volleys.push_back(frame);
    }
    EXPECT_EQ(volleys, (std::vector<int>{0, 13, 26, 39, 52}));
    // Without the power the timer rests, and a stage load does not reset it.
    r.missileStatus = 0;
    r.timerUpdate();
    const float kept = r.tempTime;
    gc().loadStage(0);
    EXPECT_EQ(r.tempTime, kept);
    EXPECT_EQ(r.missileStatus, 0);
}

TEST_F(Racket, WideRacketDoublesTheBoxAndThePictureAtOnce) {
    RacketClass& r = racket();
    r.setToLargeRacket();
    EXPECT_EQ(r.width, 8.0f);
    EXPECT_EQ(r.scaleX, 8.0f);
    EXPECT_EQ(r.largeRacketStatus, 1);
    EXPECT_EQ(r.m_Racket->localScale().x, 8.0f);
    // Doubling works on the current width, so a second item gives 16 and not 8 again.
    r.setToLargeRacket();
    EXPECT_EQ(r.width, 16.0f);
    EXPECT_EQ(r.m_Racket->localScale().x, 16.0f);
    // A ball landing 3 right of centre now bounces; on the normal racket it would miss.
    BallClass& b = putBall(0, r.posX + 3.0f, r.posY + r.height * 0.5f + 0.25f, 0.0f, -13.0f);
    // The box now reaches 8 to each side of the centre, against 2 at normal width, so an offset of
    // 3 is a hit.
    b.move();
    EXPECT_GT(b.vY, 0.0f);
    gc().loadStage(0);
    EXPECT_EQ(r.width, 4.0f);
    EXPECT_EQ(r.largeRacketStatus, 0);
    EXPECT_EQ(r.m_Racket->localScale().x, 4.0f);
}

TEST_F(Racket, NormalSizeIsFourWideInEveryLayoutUntilTheNextLoad) {
    loadEmpty(GC::Layout::MORE_BRICKS, GC::Difficulty::NORMAL);
    RacketClass& r = racket();
    EXPECT_EQ(r.width, 6.0f);
    EXPECT_EQ(r.height, 1.0f);
    // Normal size is a fixed 4 and not the layout's own width, so here it makes a racket of 6
    // narrower.
    r.setToNormalSizeRacket();
    EXPECT_EQ(r.width, 4.0f);
    EXPECT_EQ(r.scaleY, 1.0f);
    EXPECT_EQ(r.m_Racket->localScale().x, 4.0f);
    gc().loadStage(0);
    EXPECT_EQ(r.width, 6.0f);
    EXPECT_EQ(r.m_Racket->localScale().x, 6.0f);
}

TEST_F(Racket, PowersAreSwitchedOnByTheirItemsAndOffByALoad) {
    script(
        "push RacketClass setMissileStatus\n"
        "push RacketClass setMagnetStatus\n"
        "push RacketClass setToLargeRacket\n"
        "expect RacketClass.m_RacketClass.missileStatus == 1\n"
        "expect RacketClass.m_RacketClass.magnetStatus == 1\n"
        "expect RacketClass.m_RacketClass.width == 8\n"
        "push GC loadStage 0\n"
        "expect RacketClass.m_RacketClass.missileStatus == 0\n"
        "expect RacketClass.m_RacketClass.magnetStatus == 0\n"
        "expect RacketClass.m_RacketClass.largeRacketStatus == 0\n");
}

}  // namespace
