#pragma once
// Settings of the desktop window backend, filled from the command line. Sizes and the safe
// area are in the pixels of the phone being emulated; the window shows that phone scaled to
// fit the desktop.

#include <algorithm>
#include <string>

#include "engine/Math.h"
#include "engine/Screen.h"
#include "engine/paint/AtlasBuilder.h"

namespace engine {

class OptionTable;

struct SdlOptions {
    enum class InputMode {
        MOUSE,  // development editor: right button and Escape reach the game
        TOUCH,  // the mouse is a finger, as on the phone
    };

    int phoneWidth = 1080;
    int phoneHeight = 2400;
    // Dots per inch of the phone; 0 takes 400 for a phone 1080 pixels across, in proportion
    // for others (a phone 432 dp across its shorter side, whatever its pixels).
    float phoneDpi = 0.0f;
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
    float phoneDpiOrDefault() const {
        return phoneDpi > 0.0f ? phoneDpi : 400.0f * static_cast<float>(std::min(phoneWidth, phoneHeight)) / 1080.0f;
    }
    // The density the window really has when it shows the phone in a drawable of that size:
    // the phone's, scaled as the phone is to fit it, so dp keep their size against the game.
    float screenDpi(int drawableWidth, int drawableHeight) const;

    static constexpr int MIN_SIDE = Screen::MIN_SIDE;
    static constexpr int MAX_SIDE = Screen::MAX_SIDE;

    // Each returns "" or what is wrong with the text.
    // "1080x2400", each side from MIN_SIDE to MAX_SIDE
    static std::string parseSize(const std::string& text, int& width, int& height);
    // "0,63,1080,2253"
    static std::string parseRect(const std::string& text, Rect& rect);
    // "mouse" or "touch"
    static std::string parseInputMode(const std::string& text, InputMode& mode);
    // "420": dots per inch, 50 to 1000
    static std::string parseDpi(const std::string& text, float& dpi);

    // --window, --safe-area, --dpi and --input, filling these options.
    void addOptionsTo(OptionTable& table);
    // What the options cannot be together: a safe area reaching outside the screen. "" if none.
    std::string check() const;
};

}  // namespace engine
