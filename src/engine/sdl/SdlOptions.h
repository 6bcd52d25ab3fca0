#pragma once
// Settings of the desktop window backend, filled from the command line. Sizes and the safe
// area are in the pixels of the phone being emulated; the window shows that phone scaled to
// fit the desktop.

#include <string>

#include "engine/Math.h"
#include "engine/paint/AtlasBuilder.h"

namespace engine {

struct SdlOptions {
    enum class InputMode {
        MOUSE,  // development editor: right button and Escape reach the game
        TOUCH,  // the mouse is a finger, as on the phone
    };

    int phoneWidth = 1080;
    int phoneHeight = 2400;
    // Origin bottom-left like the engine's screen; empty means the whole screen is safe.
    Rect safeArea;
    InputMode inputMode = InputMode::MOUSE;
    // Hold each frame to the game's target rate; off for benchmarks.
    bool pacing = true;
    // Share of the desktop's usable height the window may take at start.
    float windowFraction = 0.9f;
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // The program's pictures, painted into the atlas when the window opens.
    PictureSource pictures;

    bool hasSafeArea() const { return safeArea.width > 0.0f && safeArea.height > 0.0f; }

    // "1080x2400"
    static bool parseSize(const std::string& text, int& width, int& height);
    // "0,63,1080,2253"
    static bool parseRect(const std::string& text, Rect& rect);
    // "mouse" or "touch"
    static bool parseInputMode(const std::string& text, InputMode& mode);
};

}  // namespace engine
