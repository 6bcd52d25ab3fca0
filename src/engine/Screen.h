#pragma once

#include "engine/Math.h"

namespace engine {

// The drawable surface in physical pixels and the part of it not covered by notches or
// rounded corners.
struct Screen {
    // Each side in pixels: smaller leaves the panels no room, larger is beyond any texture a
    // backend can draw into.
    static constexpr int MIN_SIDE = 100;
    static constexpr int MAX_SIDE = 16384;

    int width = 1080;
    int height = 2400;
    Rect safeArea{0.0f, 0.0f, 1080.0f, 2400.0f};
    float dpi = 400.0f;

    void resize(int w, int h) {
        width = w;
        height = h;
        safeArea = Rect{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
    }
};

}  // namespace engine
