/*
 * Holds the player's options as shared values and keeps the drag sensitivity on its steps; the
 * starting values here and those in reset are two lists that must agree.
 */
#include "game/PlayerOptions.h"

#include <algorithm>

int PlayerOptions::g_DragSensitivity = PlayerOptions::DRAG_SENSITIVITY_DEFAULT;
int PlayerOptions::g_ReduceMotion = 0;
int PlayerOptions::g_Vibration = 1;
int PlayerOptions::g_BlockPatterns = 0;
int PlayerOptions::g_Music = 1;
int PlayerOptions::g_AimLine = 1;

bool PlayerOptions::isDragSensitivity(int value) {
    return value >= DRAG_SENSITIVITY_MIN && value <= DRAG_SENSITIVITY_MAX &&
           (value - DRAG_SENSITIVITY_MIN) % DRAG_SENSITIVITY_STEP == 0;
}

// A value off the steps counts as the default: 110 and one step up gives 200 + 25 = 225, while 300
// and one step up stays 300.
int PlayerOptions::stepDragSensitivity(int value, int steps) {
    const int from = isDragSensitivity(value) ? value : DRAG_SENSITIVITY_DEFAULT;
    return std::clamp(from + steps * DRAG_SENSITIVITY_STEP, DRAG_SENSITIVITY_MIN, DRAG_SENSITIVITY_MAX);
}

void PlayerOptions::reset() {
    g_DragSensitivity = DRAG_SENSITIVITY_DEFAULT;
    g_ReduceMotion = 0;
    g_Vibration = 1;
    g_BlockPatterns = 0;
    g_Music = 1;
    g_AimLine = 1;
}
