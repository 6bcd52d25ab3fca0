#pragma once
// Headless backend: no window, no sound device, no real clock.
// Each frame advances the real-time clock by a fixed amount (1/60 s unless a test sets it),
// and the pointer follows a script of presses, moves and releases. Nothing is drawn; the
// frame count and the scene are all there is to look at. Needs nothing but the engine.

#include <deque>

#include "engine/Engine.h"

namespace engine {

class HeadlessBackend : public Backend {
public:
    void beginFrame(Engine& engine) override;
    void endFrame(Engine& engine) override { (void)engine; }

    // Pointer script: each call takes effect on the next frame.
    void pointerDown(Vec2 pixel);
    void pointerMove(Vec2 pixel);
    void pointerUp();
    void secondaryDown() { m_SecondaryPending = true; }
    void escapeDown() { m_EscapePending = true; }

    void setFrameSeconds(double seconds) { m_FrameSeconds = seconds; }
    double frameSeconds() const { return m_FrameSeconds; }

private:
    enum class Kind { DOWN, MOVE, UP };
    struct Event {
        Kind kind;
        Vec2 pixel;
    };

    double m_FrameSeconds = 1.0 / 60.0;
    std::deque<Event> m_Pending;
    Vec2 m_Position;
    bool m_Held = false;
    bool m_SecondaryPending = false;
    bool m_EscapePending = false;
};

}  // namespace engine
