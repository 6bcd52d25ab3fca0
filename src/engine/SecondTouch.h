#pragma once

#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {

// What a backend hears beside the pointer for zooming and moving a view: a second finger on a
// touch screen (the first is the pointer) and the mouse wheel's notches, handed to the frame's
// input as it begins. Play reads neither; a replay does not keep them.
class SecondTouch {
public:
    void down(Vec2 pixel) {
        m_Held = true;
        m_Position = pixel;
    }
    void move(Vec2 pixel) { m_Position = pixel; }
    void up() { m_Held = false; }
    bool held() const { return m_Held; }
    // Notches turned since the last frame, away from the player positive.
    void turnWheel(float notches) { m_Wheel += notches; }

    void applyTo(Input& input) {
        input.secondPointerHeld = m_Held;
        input.secondPointerPosition = m_Position;
        input.wheel = m_Wheel;
        m_Wheel = 0.0f;
    }

private:
    bool m_Held = false;
    Vec2 m_Position;
    float m_Wheel = 0.0f;
};

}  // namespace engine
