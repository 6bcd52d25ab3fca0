#pragma once

// Choices that fit the game to the player, each kept in a save file of its own. At their
// defaults the game plays and looks exactly as it always has.
class PlayerOptions {
public:
    // How far the racket moves for the finger's sideways travel with the drag control, in
    // hundredths: 100 to 300 in steps of 25. Hundredths keep the file a whole number and
    // every step exact in float.
    static constexpr int DRAG_SENSITIVITY_MIN = 100;
    static constexpr int DRAG_SENSITIVITY_MAX = 300;
    static constexpr int DRAG_SENSITIVITY_STEP = 25;
    static constexpr int DRAG_SENSITIVITY_DEFAULT = 200;

    static int g_DragSensitivity;
    // 1 keeps the screen still: no shake, flashes or bursts (0 by default).
    static int g_ReduceMotion;
    // 1 buzzes the phone or a game controller when a life is lost and an item caught (1 by
    // default).
    static int g_Vibration;

    // The factor the drag control multiplies the finger's travel by: 2 at the default.
    static float dragFactor() { return static_cast<float>(g_DragSensitivity) / 100.0f; }
    // One of the steps; anything else (a damaged file) is not.
    static bool isDragSensitivity(int value);
    // A step up or down, held within the range.
    static int stepDragSensitivity(int value, int steps);

    // 1: every colour code of the blocks shows a pattern of its own, the go-through ball a
    // ring (ColorPatterns); 0, the default: plain pictures.
    static int g_BlockPatterns;

    // 1 plays the music of the menus and of play (1 by default); the sound switch silences it
    // too.
    static int g_Music;
    // 1, the default: before a launch, a dotted line shows where the ball will go up to and
    // what it meets there (AimLine); 0 hides it. Only a picture: play never reads it.
    static int g_AimLine;

    // Back to a first start.
    static void reset();
};
