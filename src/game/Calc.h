#pragma once

class Calc {
public:
    static constexpr int RANDOM_STEPS = 101;

    // One of 101 evenly spaced values from _fromVal to _toVal, both included.
    static float getRandomDoubleValueFromTo(float _fromVal, float _toVal);
    // The same in two halves: the step drawn (0 to 100), and the value at a step.
    static int getRandomStep();
    static float valueAtStep(float _fromVal, float _toVal, int _step) {
        return (_toVal - _fromVal) * (static_cast<float>(_step) / 100.0f) + _fromVal;
    }

    // 1 when two centred boxes overlap or touch, else 0; computed in double.
    static int checkCollideTwoObjectsWithObj1PosXObj1PosYObj1WidthObj1HeightObj2PosXObj2PosYObj2WidthObj2Height(
        float _obj1PosX, float _obj1PosY, float _obj1Width, float _obj1Height, float _obj2PosX, float _obj2PosY,
        float _obj2Width, float _obj2Height);
};
