#pragma once

#include <deque>

#include "engine/Input.h"

namespace engine {

// Pointer events as a backend receives them, handed to the game a frame at a time: one press
// or release per frame, as a finger can't do both in 1/60 s, with the moves before it applied
// at once. Also carries the editor's secondary button and Escape key.
class PointerQueue {
public:
    void down(Vec2 pixel) { m_Pending.push_back({Kind::DOWN, pixel}); }
    void move(Vec2 pixel) { m_Pending.push_back({Kind::MOVE, pixel}); }
    void up(Vec2 pixel) { m_Pending.push_back({Kind::UP, pixel}); }
    // Released where the pointer will be by then.
    void up() { up(nextPosition()); }
    Vec2 nextPosition() const { return m_Pending.empty() ? m_Position : m_Pending.back().pixel; }
    void secondaryDown() { m_SecondaryPending = true; }
    void escapeDown() { m_EscapePending = true; }
    // Whether a press or release is still to be handed to the game.
    bool pressOrReleaseWaiting() const {
        for (const Event& event : m_Pending) {
            if (event.kind != Kind::MOVE) return true;
        }
        return false;
    }

    // Fills this frame's pointer fields of the input.
    void applyTo(Input& input);

private:
    enum class Kind { DOWN, MOVE, UP };
    struct Event {
        Kind kind;
        Vec2 pixel;
    };

    std::deque<Event> m_Pending;
    Vec2 m_Position;
    bool m_Held = false;
    bool m_SecondaryPending = false;
    bool m_EscapePending = false;
};

}  // namespace engine
