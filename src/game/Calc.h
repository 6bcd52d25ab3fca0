#pragma once

class Calc {
public:
    // One of 101 evenly spaced values from _fromVal to _toVal, both included.
    static float getRandomDoubleValueFromTo(float _fromVal, float _toVal);

    // 1 when two centred boxes overlap or touch, else 0; computed in double.
    static int checkCollideTwoObjectsWithObj1PosXObj1PosYObj1WidthObj1HeightObj2PosXObj2PosYObj2WidthObj2Height(
        float _obj1PosX, float _obj1PosY, float _obj1Width, float _obj1Height, float _obj2PosX, float _obj2PosY,
        float _obj2Width, float _obj2Height);
};
