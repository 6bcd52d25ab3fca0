#pragma once

#include <emscripten/html5.h>

#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/KeyQueue.h"
#include "engine/PointerQueue.h"
#include "engine/SecondTouch.h"
#include "engine/web/WebRenderer.h"

namespace engine {

// The browser page as the engine's device: touch, mouse and keyboard from html5.h, game
// controllers from the Gamepad API (read once a frame), the frame clock from the page's
// high-resolution timer, drawing through WebRenderer.
class WebBackend : public Backend {
public:
    explicit WebBackend(std::string canvasSelector = "#canvas") : m_Canvas(std::move(canvasSelector)) {}

    // The program's pictures, for the atlas that init() paints.
    void setPictures(PictureSource pictures) { m_Pictures = std::move(pictures); }
    // Paints the atlas and starts listening to the canvas; false when the page can't draw.
    bool init();
    void beginFrame(Engine& engine) override;
    void endFrame(Engine& engine) override;

    // Pointer events, from the page or from a script; each press and release gets a frame
    // of its own, so a tap shorter than a frame is still seen as down, then up.
    void pointerDown(Vec2 pixel);
    void pointerMove(Vec2 pixel);
    void pointerUp();
    void secondaryDown() { m_Pointer.secondaryDown(); }
    void escapeDown() { m_Pointer.escapeDown(); }
    bool pointerWaiting() const { return m_Pointer.pressOrReleaseWaiting(); }
    // Keys and controller buttons, from the page or from a script.
    void keyDown(Key key);
    void keyUp(Key key) { m_Keys.release(key); }
    void releaseKeys() { m_Keys.releaseAll(); }

    // Frames run by a script step the clock by exactly 1/60 s and draw nothing, so a
    // scenario gives the same result in the page as in the simulator.
    void setScripted(bool scripted) { m_Scripted = scripted; }
    // After the page was hidden: the time away is not a frame.
    void resetClock() { m_LastFrameMs = -1.0; }
    // Re-measures the canvas and the safe area on the next frame.
    void markScreenDirty() { m_ScreenDirty = true; }

    // Drawn after the user interface, before the frame is shown: where the advertising
    // banners and full-screen ads of the web build go.
    using Overlay = std::function<void(Engine&, WebRenderer&)>;
    void setOverlay(Overlay overlay) { m_Overlay = std::move(overlay); }
    // Asked at every press (from the page or a script); when it answers true the press, its
    // moves and its release belong to the overlay and the game never sees them.
    using PressInterceptor = std::function<bool(Vec2 pixel)>;
    void setPressInterceptor(PressInterceptor interceptor) { m_PressInterceptor = std::move(interceptor); }
    // The same for keys and controller buttons: a press it takes never reaches the game.
    using KeyInterceptor = std::function<bool(Key key)>;
    void setKeyInterceptor(KeyInterceptor interceptor) { m_KeyInterceptor = std::move(interceptor); }
    // Hears every key pressed on the page by its name (event.key: "r", "Escape", "."), before
    // the game's own keys are read; when it answers true the key is taken and the game never
    // sees it. For the page's own keys, which are none of the game's.
    using KeyListener = std::function<bool(const char* key)>;
    void setKeyListener(KeyListener listener) { m_KeyListener = std::move(listener); }

    // Off, the frames step the game and draw nothing (a replay played faster than shown).
    void setDrawing(bool drawing) { m_Drawing = drawing; }
    // Shows the game as it stands, without a step (a paused or slowed replay): the
    // controllers are read, so their buttons reach the key interceptor, and the frame is drawn.
    void present(Engine& engine);
    // The screen a replay was recorded on, from now on: the canvas is backed at its size
    // (the page fits it into the window) and the engine's screen is it, whatever the window.
    void setFixedScreen(const Screen& screen);

    WebRenderer& renderer() { return m_Renderer; }
    double lastFrameSeconds() const { return m_LastFrameSeconds; }
    // Time the last drawn frame spent turning the scene into quads and handing them over.
    double lastDrawMs() const { return m_LastDrawMs; }
    // The same summed over every drawn frame, for the page's frame work by part: the batch
    // (the scene turned into quads) and, within it, the hand-over to the page's drawing script.
    double drawMsTotal() const { return m_DrawMsTotal; }
    int pointerEvents() const { return m_PointerEvents; }
    // Canvas pixels per CSS pixel.
    double pixelRatio() const { return m_PixelRatio; }
    void updateScreen(Engine& engine);

    // The longest step the clock takes at once; a stall (a tab switch the page didn't hear of,
    // a debugger) must not fire the result screens' timers all together.
    static constexpr double MAX_FRAME_SECONDS = 0.25;

private:
    Vec2 toPixels(double cssX, double cssY) const;
    static int onTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static int onMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static int onWheel(int type, const EmscriptenWheelEvent* event, void* self);
    static int onKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static int onResize(int type, const EmscriptenUiEvent* event, void* self);
    void readGamepads();
    void draw(Engine& engine);

    std::string m_Canvas;
    PictureSource m_Pictures;
    WebRenderer m_Renderer;
    Overlay m_Overlay;
    PressInterceptor m_PressInterceptor;
    bool m_PressIntercepted = false;
    PointerQueue m_Pointer;
    KeyQueue m_Keys;
    KeyInterceptor m_KeyInterceptor;
    KeyListener m_KeyListener;
    bool m_Drawing = true;
    bool m_ScreenFixed = false;
    Screen m_FixedScreen;
    static constexpr int MAX_PADS = 4;
    uint32_t m_PadStick[MAX_PADS] = {};  // the stick's directions of each controller, as Input bits
    uint32_t m_PadHeld = 0;              // the keys all controllers together hold
    int32_t m_PadsCame = 0;              // 1 once the page heard of a controller (written by the page)
    bool m_MouseHeld = false;
    long m_PrimaryTouch = -1;
    // A second finger, for the stage editor's pinch, and the mouse wheel.
    long m_SecondTouchId = -1;
    SecondTouch m_SecondTouch;
    bool m_Scripted = false;
    bool m_ScreenDirty = true;
    double m_LastFrameMs = -1.0;
    double m_LastFrameSeconds = 0.0;
    double m_LastDrawMs = 0.0;
    double m_DrawMsTotal = 0.0;
    int m_PointerEvents = 0;
    double m_PixelRatio = 1.0;
    double m_CssHeight = 1.0;
};

}  // namespace engine
