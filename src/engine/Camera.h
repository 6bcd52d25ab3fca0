#pragma once

#include "engine/Math.h"
#include "engine/Screen.h"

namespace engine {

// Orthographic camera: orthographicSize is half the visible height in world units.
class Camera {
public:
    explicit Camera(const Screen& screen) : m_Screen(screen) {}

    float orthographicSize = 5.0f;
    Vec2 position;
    // World units the picture is moved by when drawn (a shake). Touches are mapped without
    // it, so it never moves what a finger reaches.
    Vec2 drawOffset;

    Vec2 screenToWorld(Vec2 pixel) const {
        const float unitsPerPixel = 2.0f * orthographicSize / static_cast<float>(m_Screen.height);
        return {position.x + (pixel.x - m_Screen.width * 0.5f) * unitsPerPixel,
                position.y + (pixel.y - m_Screen.height * 0.5f) * unitsPerPixel};
    }
    Vec2 worldToScreen(Vec2 world) const {
        const float pixelsPerUnit = static_cast<float>(m_Screen.height) / (2.0f * orthographicSize);
        return {(world.x - position.x) * pixelsPerUnit + m_Screen.width * 0.5f,
                (world.y - position.y) * pixelsPerUnit + m_Screen.height * 0.5f};
    }

    // Where a world point is drawn: worldToScreen with the draw offset.
    Vec2 worldToDrawn(Vec2 world) const { return worldToScreen({world.x + drawOffset.x, world.y + drawOffset.y}); }

private:
    const Screen& m_Screen;
};

}  // namespace engine
