#pragma once

namespace engine {

class OverlayCanvas;
class UiSystem;
struct Screen;

// The mark of the button that keys and controllers act on: a bright frame just outside it,
// drawn by every backend after the user interface, so it looks the same everywhere.
class FocusRing {
public:
    static void draw(OverlayCanvas& canvas, const UiSystem& ui, const Screen& screen);
};

}  // namespace engine
