/*
 * Draws random values on an even grid of steps and tests centred boxes for contact, keeping no
 * state of its own.
 */
#include "game/Calc.h"

#include "engine/Engine.h"

float Calc::getRandomDoubleValueFromTo(float _fromVal, float _toVal) {
    return valueAtStep(_fromVal, _toVal, getRandomStep());
}

int Calc::getRandomStep() { return engine::Engine::get().random().range(0, RANDOM_STEPS); }

int Calc::checkCollideTwoObjectsWithObj1PosXObj1PosYObj1WidthObj1HeightObj2PosXObj2PosYObj2WidthObj2Height(
    float _obj1PosX, float _obj1PosY, float _obj1Width, float _obj1Height, float _obj2PosX, float _obj2PosY,
    float _obj2Width, float _obj2Height) {
    const double x1 = _obj1PosX, y1 = _obj1PosY, w1 = _obj1Width, h1 = _obj1Height;
    const double x2 = _obj2PosX, y2 = _obj2PosY, w2 = _obj2Width, h2 = _obj2Height;
    // Positions are centres, so half sizes are compared. The comparisons are strict: boxes of
    // width 1 at 0 and 1 meet at 0.5 and still collide.
    if (x1 + w1 * 0.5 < x2 - w2 * 0.5) return 0;
    if (x1 - w1 * 0.5 > x2 + w2 * 0.5) return 0;
    if (y1 + h1 * 0.5 < y2 - h2 * 0.5) return 0;
    if (y1 - h1 * 0.5 > y2 + h2 * 0.5) return 0;
    return 1;
}
