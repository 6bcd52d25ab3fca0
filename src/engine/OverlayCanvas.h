#pragma once

#include <string_view>

#include "engine/Math.h"

namespace engine {

// What a backend's renderer offers for drawing over the game, after the user interface: plain
// and rounded rectangles and centred text, in screen pixels with the origin at the bottom-left.
// Overlays written against it (the advertising overlay) look the same in every backend.
class OverlayCanvas {
public:
    virtual void fillRect(Rect rect, Color color) = 0;
    virtual void fillRoundedRect(Rect rect, float radius, Color color) = 0;
    // Centred in the rectangle, shrunk if it would not fit.
    virtual void drawText(std::string_view text, Rect rect, float pixelSize, Color color) = 0;

protected:
    ~OverlayCanvas() = default;
};

}  // namespace engine
