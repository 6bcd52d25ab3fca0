#pragma once
// Headless backend: no window, no sound device, no real clock.
// Each frame advances the real-time clock by a fixed amount (1/60 s unless a test sets it),
// and the pointer and the keys follow a script of presses, moves and releases. Nothing is drawn; the
// frame count and the scene are all there is to look at. Needs nothing but the engine.

#include "engine/Engine.h"
#include "engine/KeyQueue.h"
#include "engine/PointerQueue.h"
#include "engine/SecondTouch.h"

namespace engine {

class HeadlessBackend : public Backend {
public:
    void beginFrame(Engine& engine) override;
    void endFrame(Engine& engine) override { (void)engine; }

    // Pointer script: each call takes effect on the next frame.
    void pointerDown(Vec2 pixel) { m_Pointer.down(pixel); }
    void pointerMove(Vec2 pixel) { m_Pointer.move(pixel); }
    void pointerUp() { m_Pointer.up(); }
    void secondaryDown() { m_Pointer.secondaryDown(); }
    void escapeDown() { m_Pointer.escapeDown(); }
    bool pointerWaiting() const { return m_Pointer.pressOrReleaseWaiting(); }
    // A second finger and the wheel, from the next frame on.
    SecondTouch& secondTouch() { return m_SecondTouch; }
    // Key script: each change takes effect on a frame of its own, in order.
    void keyDown(Key key) { m_Keys.press(key); }
    void keyUp(Key key) { m_Keys.release(key); }

    void setFrameSeconds(double seconds) { m_FrameSeconds = seconds; }
    double frameSeconds() const { return m_FrameSeconds; }

private:
    double m_FrameSeconds = 1.0 / 60.0;
    PointerQueue m_Pointer;
    SecondTouch m_SecondTouch;
    KeyQueue m_Keys;
};

}  // namespace engine
