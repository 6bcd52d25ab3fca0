/*
 * Compares the stored sines and cosines with the C library's to the last bit, and shows that
 * testing a slope against FLAT_SLOPE_LIMIT decides just as testing its arctangent against the
 * minimum angle does. The neighbouring floats of the limit are tried first in isolation, then on a
 * ball through checkVelocityAngle, so a limit that is off by one float step shows up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "PhysicsFixture.h"
#include "game/Object/BallAngleTable.h"

namespace {

// The tables hold what glibc's sinf and cosf give; elsewhere the library may round a few of
// them the other way, which is why the game has the tables.
TEST(BallAngleTable, HoldsTheDesktopLibrarysSinesAndCosines) {
#if defined(__GLIBC__)
    auto check = [](const char* table, int index, float angle, const BallAngleTable::SinCos& entry) {
        // Equality is exact on purpose, as one differing bit could send a ball on another path.
        // Hexfloat prints the value without rounding.
        EXPECT_EQ(entry.sin, std::sin(angle)) << table << "[" << index << "].sin should be " << std::hexfloat
                                              << std::sin(angle);
        EXPECT_EQ(entry.cos, std::cos(angle)) << table << "[" << index << "].cos should be " << std::hexfloat
                                              << std::cos(angle);
    };
    for (int k = 0; k < Calc::RANDOM_STEPS; ++k) {
        check("MINIMUM_ANGLE", k, BallAngleTable::minimumAngle(k), BallAngleTable::minimumAngleSinCos(k));
    }
    for (int n = 0; n < BallAngleTable::LAUNCH_DRAWS; ++n) {
        check("FIRST_LAUNCH", n, BallAngleTable::launchAngle(n, true), BallAngleTable::launchSinCos(n, true));
        check("SPREAD_LAUNCH", n, BallAngleTable::launchAngle(n, false), BallAngleTable::launchSinCos(n, false));
    }
#else
    GTEST_SKIP() << "the tables are glibc's values";
#endif
}

bool turnedByArctangent(float slope) {
    return static_cast<double>(std::atan(slope)) < BallAngleTable::MIN_ANGLE_FROM_HORIZONTAL;
}

TEST(BallAngleTable, FlatSlopeLimitDecidesLikeTheArctangent) {
    const float limit = BallAngleTable::FLAT_SLOPE_LIMIT;
    const float inf = std::numeric_limits<float>::infinity();
    float below = limit, above = limit;
    // The first round tests the limit itself twice; the other 511 step one float further away on
    // either side.
    for (int k = 0; k < 512; ++k) {
        EXPECT_EQ(below < limit, turnedByArctangent(below)) << std::hexfloat << below;
        EXPECT_EQ(above < limit, turnedByArctangent(above)) << std::hexfloat << above;
        below = std::nextafter(below, 0.0f);
        above = std::nextafter(above, inf);
    }
    for (const float slope : {0.0f, std::numeric_limits<float>::denorm_min(), 0.5f, 1.0f, 1e30f, inf}) {
        EXPECT_EQ(slope < limit, turnedByArctangent(slope)) << slope;
    }
    EXPECT_FALSE(turnedByArctangent(std::numeric_limits<float>::quiet_NaN()));  // 0/0: a ball at rest stays
}

using BallAngles = PhysicsFixture;

TEST_F(BallAngles, MinimumAngleRuleTurnsBallsJustBelowTheLimitOnly) {
    const float limit = BallAngleTable::FLAT_SLOPE_LIMIT;
    struct Case {
        float slope;
        bool turned;
    };
    // The rule is strict: a slope equal to the limit is left alone, and the next float below it is
    // turned.
    const Case cases[] = {{std::nextafter(limit, 0.0f), true}, {limit, false}, {std::nextafter(limit, 1.0f), false}};
    for (const Case& c : cases) {
        BallClass& b = putBall(0, 0, 0, -1.0f, -c.slope);  // |vY / vX| is the slope exactly
        b.checkVelocityAngle();
        // A changed vY is the sign that the rule has turned the ball.
        EXPECT_EQ(b.vY != -c.slope, c.turned) << std::hexfloat << c.slope;
    }
}

}  // namespace
