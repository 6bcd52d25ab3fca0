#pragma once

#include "engine/Math.h"

namespace engine {

// Pointer state of the current frame, filled by the backend before any component runs.
// On a touch screen the primary pointer is the first finger.
struct Input {
    Vec2 pointerPosition;          // screen pixels, origin bottom-left
    bool pointerDown = false;      // went down this frame
    bool pointerHeld = false;      // is down now
    bool pointerUp = false;        // went up this frame
    bool secondaryDown = false;    // right mouse button went down this frame (editor only)
    bool escapeDown = false;       // Escape went down this frame (editor only)

    void beginFrame() {
        pointerDown = false;
        pointerUp = false;
        secondaryDown = false;
        escapeDown = false;
    }
};

}  // namespace engine
