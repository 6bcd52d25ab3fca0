#pragma once

#include "game/Calc.h"

// Sines and cosines of the fixed sets of directions a ball is given: the minimum-angle rule's
// 101 and the 300 launch directions of each kind. They are the values the desktop build's C
// library (glibc) has always given. The browser build's library rounds five of them the other
// way in the last bit, and a ball that leaves a bounce one bit differently plays another game
// from there on; with the tables every build plays the same one, and a look-up costs less
// than the call. tests/game/physics/BallAngleTableTest.cpp checks them against the library.
class BallAngleTable {
public:
    struct SinCos {
        float sin, cos;
    };

    static constexpr int LAUNCH_DRAWS = 300;
    // The game has always taken pi as 3.14.
    static constexpr float DEG_TO_RAD = 3.14f / 180.0f;
    static constexpr float MIN_ANGLE_LOW = 0.43611115f;   // 25 degrees
    static constexpr float MIN_ANGLE_HIGH = 0.52333337f;  // 30 degrees
    // A ball flatter than this angle above the horizontal is turned up to 25 to 30 degrees:
    // 1/1.732 taken as an angle, in double. The rule compares atan(|vY / vX|), a float, with
    // it. atan is monotonic, so that is a comparison of the slope |vY / vX| with the smallest
    // float whose atan reaches the angle, found by trying every float: a compare instead of a
    // library call, and the same on every platform (the test checks both sides of it).
    static constexpr double MIN_ANGLE_FROM_HORIZONTAL = 0.5773672055427251;
    static constexpr float FLAT_SLOPE_LIMIT = 0x1.4d85e2p-1f;

    // The angles, in radians: the minimum-angle rule's at Calc's step (0 to 100); a launch's
    // for a draw of 0 to 299, the first ball of a life at draw / 300 - 0.5 degrees from
    // straight up and an extra ball at draw / 10 - 15 degrees.
    static float minimumAngle(int step) { return Calc::valueAtStep(MIN_ANGLE_LOW, MIN_ANGLE_HIGH, step); }
    static float launchAngle(int draw, bool firstBall) {
        const float degrees = firstBall ? static_cast<float>(draw) / 300.0f - 0.5f
                                        : static_cast<float>(draw) / 10.0f - 15.0f;
        return degrees * DEG_TO_RAD;
    }

    static const SinCos& minimumAngleSinCos(int step) { return MINIMUM_ANGLE[step]; }
    static const SinCos& launchSinCos(int draw, bool firstBall) {
        return firstBall ? FIRST_LAUNCH[draw] : SPREAD_LAUNCH[draw];
    }

    static const SinCos MINIMUM_ANGLE[Calc::RANDOM_STEPS];
    static const SinCos FIRST_LAUNCH[LAUNCH_DRAWS];
    static const SinCos SPREAD_LAUNCH[LAUNCH_DRAWS];
};
