#include "engine/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>

#include "engine/FocusRing.h"

namespace {

// Safe-area insets in CSS pixels (top, right, bottom, left), read from the page's probe
// element whose padding is env(safe-area-inset-*); zeros when the page has no probe.
EM_JS(void, brickstorm_js_safe_area, (double* out), {
    var probe = document.getElementById('safe-area-probe');
    var values = [0, 0, 0, 0];
    if (probe) {
        var style = getComputedStyle(probe);
        values = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft].map(
            function(v) { return parseFloat(v) || 0; });
    }
    for (var i = 0; i < 4; i++) HEAPF64[(out >> 3) + i] = values[i];
});

// Reading the Gamepad API makes a list of every controller's state each time, a good part of
// a frame's work while nothing is plugged in. A browser tells of a controller with
// `gamepadconnected` (once the player touches it), and only then lists it; until one has
// come there is nothing to read. The page writes that it came into the program's memory, so
// a frame does not ask the page (a call into the page costs a frame more than the flag's
// read). A test's stand-in controller says it came with the same event.
EM_JS(void, brickstorm_js_watch_pads, (int* came), {
    window.addEventListener('gamepadconnected', function() { HEAP32[came >> 2] = 1; });
});

}  // namespace

namespace engine {

bool WebBackend::init() {
    if (!m_Renderer.init(m_Canvas, m_Pictures)) return false;
    const char* canvas = m_Canvas.c_str();
    // Returning true from the touch handlers cancels the browser's own gestures (scrolling,
    // double-tap zoom) and the mouse events it would otherwise fake after every tap.
    emscripten_set_touchstart_callback(canvas, this, true, &WebBackend::onTouch);
    emscripten_set_touchmove_callback(canvas, this, true, &WebBackend::onTouch);
    emscripten_set_touchend_callback(canvas, this, true, &WebBackend::onTouch);
    emscripten_set_touchcancel_callback(canvas, this, true, &WebBackend::onTouch);
    emscripten_set_mousedown_callback(canvas, this, true, &WebBackend::onMouse);
    emscripten_set_mousemove_callback(canvas, this, true, &WebBackend::onMouse);
    emscripten_set_mouseup_callback(canvas, this, true, &WebBackend::onMouse);
    emscripten_set_wheel_callback(canvas, this, true, &WebBackend::onWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebBackend::onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebBackend::onKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, &WebBackend::onResize);
    brickstorm_js_watch_pads(&m_PadsCame);
    return true;
}

Vec2 WebBackend::toPixels(double cssX, double cssY) const {
    return {static_cast<float>(cssX * m_PixelRatio), static_cast<float>((m_CssHeight - cssY) * m_PixelRatio)};
}

int WebBackend::onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& backend = *static_cast<WebBackend*>(self);
    // The first finger down is the pointer until it lifts; a second is heard beside it (the
    // stage editor's pinch), any more are ignored, as the game is played with one.
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) continue;
        const Vec2 pixel = backend.toPixels(static_cast<double>(touch.targetX), static_cast<double>(touch.targetY));
        const bool ends = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && backend.m_PrimaryTouch >= 0) {
            if (backend.m_SecondTouchId >= 0) continue;
            backend.m_SecondTouchId = touch.identifier;
            backend.m_SecondTouch.down(pixel);
        } else if (touch.identifier == backend.m_SecondTouchId && type != EMSCRIPTEN_EVENT_TOUCHSTART) {
            backend.m_SecondTouch.move(pixel);
            if (ends) {
                backend.m_SecondTouch.up();
                backend.m_SecondTouchId = -1;
            }
        } else if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            backend.m_PrimaryTouch = touch.identifier;
            backend.pointerDown(pixel);
        } else if (touch.identifier == backend.m_PrimaryTouch) {
            backend.pointerMove(pixel);
            if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
                backend.pointerUp();
                backend.m_PrimaryTouch = -1;
            }
        }
    }
    return 1;
}

// A notch is about 100 CSS pixels of scroll, whatever unit the browser reports in.
int WebBackend::onWheel(int, const EmscriptenWheelEvent* event, void* self) {
    auto& backend = *static_cast<WebBackend*>(self);
    const double unit = event->deltaMode == DOM_DELTA_LINE ? 1.0 / 3.0 : event->deltaMode == DOM_DELTA_PAGE ? 1.0 : 0.01;
    backend.m_SecondTouch.turnWheel(static_cast<float>(-event->deltaY * unit));
    return 1;
}

int WebBackend::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& backend = *static_cast<WebBackend*>(self);
    const Vec2 pixel = backend.toPixels(static_cast<double>(event->targetX), static_cast<double>(event->targetY));
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        if (event->button == 2) {
            backend.secondaryDown();
        } else if (event->button == 0 && !backend.m_MouseHeld) {
            backend.m_MouseHeld = true;
            backend.pointerDown(pixel);
        }
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        if (event->button == 0 && backend.m_MouseHeld) {
            backend.m_MouseHeld = false;
            backend.pointerMove(pixel);
            backend.pointerUp();
        }
    } else {
        backend.pointerMove(pixel);
    }
    return 0;
}

namespace {

// By the key's meaning in the player's layout (event.key), so A and D are the letters.
bool gameKey(const char* name, Key& key) {
    struct Name {
        const char* key;
        Key value;
    };
    static const Name NAMES[] = {
        {"ArrowLeft", Key::LEFT}, {"ArrowRight", Key::RIGHT}, {"ArrowUp", Key::UP},   {"ArrowDown", Key::DOWN},
        {"a", Key::A},            {"A", Key::A},              {"d", Key::D},          {"D", Key::D},
        {" ", Key::SPACE},        {"Enter", Key::ENTER},      {"Escape", Key::ESCAPE}, {"p", Key::P},
        {"P", Key::P},
        {"0", Key::DIGIT_0},      {"1", Key::DIGIT_1},        {"2", Key::DIGIT_2},    {"3", Key::DIGIT_3},
        {"4", Key::DIGIT_4},      {"5", Key::DIGIT_5},        {"6", Key::DIGIT_6},    {"7", Key::DIGIT_7},
        {"8", Key::DIGIT_8},      {"9", Key::DIGIT_9},
    };
    for (const Name& n : NAMES) {
        if (std::strcmp(name, n.key) == 0) {
            key = n.value;
            return true;
        }
    }
    return false;
}

// The buttons of the Gamepad API's standard layout, by index.
struct PadButton {
    int index;
    Key key;
};
constexpr PadButton PAD_BUTTONS[] = {
    {0, Key::PAD_A}, {1, Key::PAD_B}, {9, Key::PAD_START}, {12, Key::PAD_UP},
    {13, Key::PAD_DOWN}, {14, Key::PAD_LEFT}, {15, Key::PAD_RIGHT},
};
}  // namespace

int WebBackend::onKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    auto& backend = *static_cast<WebBackend*>(self);
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (down && !event->repeat && backend.m_KeyListener && backend.m_KeyListener(event->key)) return 1;
    if (down && std::strcmp(event->key, "Escape") == 0) backend.escapeDown();
    Key key;
    if (event->ctrlKey || event->altKey || event->metaKey || !gameKey(event->key, key)) return 0;
    if (!down) backend.keyUp(key);
    else if (!event->repeat) backend.keyDown(key);
    // The game's keys don't scroll the page or press its buttons as well.
    return 1;
}

void WebBackend::keyDown(Key key) {
    if (m_KeyInterceptor && m_KeyInterceptor(key)) return;
    m_Keys.press(key);
}

void WebBackend::readGamepads() {
    if (m_PadsCame == 0) return;
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    uint32_t held = 0;
    const int count = emscripten_get_num_gamepads();
    for (int i = 0; i < count && i < MAX_PADS; ++i) {
        EmscriptenGamepadEvent pad;
        if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected) {
            m_PadStick[i] = 0;
            continue;
        }
        // Without the standard layout the buttons' places are unknown.
        if (std::strcmp(pad.mapping, "standard") != 0) continue;
        for (const PadButton& b : PAD_BUTTONS) {
            if (b.index < pad.numButtons && pad.digitalButton[b.index]) held |= Input::bit(b.key);
        }
        uint32_t stick = 0;
        if (pad.numAxes >= 2) {
            stick |= stickKeys(m_PadStick[i], static_cast<float>(pad.axis[0]), Key::PAD_LEFT, Key::PAD_RIGHT);
            stick |= stickKeys(m_PadStick[i], static_cast<float>(pad.axis[1]), Key::PAD_UP, Key::PAD_DOWN);  // y grows downwards
        }
        m_PadStick[i] = stick;
        held |= stick;
    }
    const uint32_t changed = held ^ m_PadHeld;
    m_PadHeld = held;
    for (int k = 0; k < KEY_COUNT; ++k) {
        const Key key = static_cast<Key>(k);
        if ((changed & Input::bit(key)) == 0) continue;
        if ((held & Input::bit(key)) != 0) keyDown(key);
        else keyUp(key);
    }
}

int WebBackend::onResize(int type, const EmscriptenUiEvent* event, void* self) {
    (void)type;
    (void)event;
    static_cast<WebBackend*>(self)->markScreenDirty();
    return 0;
}

void WebBackend::pointerDown(Vec2 pixel) {
    ++m_PointerEvents;
    m_PressIntercepted = m_PressInterceptor && m_PressInterceptor(pixel);
    if (m_PressIntercepted) return;
    m_Pointer.down(pixel);
}
void WebBackend::pointerMove(Vec2 pixel) {
    ++m_PointerEvents;
    if (m_PressIntercepted) return;
    m_Pointer.move(pixel);
}
void WebBackend::pointerUp() {
    ++m_PointerEvents;
    if (m_PressIntercepted) {
        m_PressIntercepted = false;
        return;
    }
    m_Pointer.up();
}

void WebBackend::setFixedScreen(const Screen& screen) {
    m_FixedScreen = screen;
    m_ScreenFixed = true;
    m_ScreenDirty = true;
}

void WebBackend::updateScreen(Engine& engine) {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(m_Canvas.c_str(), &cssWidth, &cssHeight);
    if (cssWidth < 1.0 || cssHeight < 1.0) return;  // not laid out yet
    // The canvas is backed at the device's pixel ratio so a phone draws sharp, not scaled up.
    m_PixelRatio = emscripten_get_device_pixel_ratio();
    m_CssHeight = cssHeight;
    if (m_ScreenFixed) {
        emscripten_set_canvas_element_size(m_Canvas.c_str(), m_FixedScreen.width, m_FixedScreen.height);
        engine.screen() = m_FixedScreen;
        m_ScreenDirty = false;
        return;
    }
    const int width = static_cast<int>(std::lround(cssWidth * m_PixelRatio));
    const int height = static_cast<int>(std::lround(cssHeight * m_PixelRatio));
    emscripten_set_canvas_element_size(m_Canvas.c_str(), width, height);
    Screen& screen = engine.screen();
    screen.resize(width, height);
    // A phone's browser makes one CSS pixel one density-independent pixel (160 to the inch),
    // so sizes in dp, the ad banners' among them, come out as the installed game has them.
    screen.dpi = static_cast<float>(160.0 * m_PixelRatio);
    double insets[4] = {0, 0, 0, 0};  // top, right, bottom, left
    brickstorm_js_safe_area(insets);
    const float top = static_cast<float>(insets[0] * m_PixelRatio);
    const float right = static_cast<float>(insets[1] * m_PixelRatio);
    const float bottom = static_cast<float>(insets[2] * m_PixelRatio);
    const float left = static_cast<float>(insets[3] * m_PixelRatio);
    screen.safeArea = {left, bottom, static_cast<float>(width) - left - right,
                       static_cast<float>(height) - top - bottom};
    m_ScreenDirty = false;
}

void WebBackend::beginFrame(Engine& engine) {
    if (m_ScreenDirty) updateScreen(engine);
    if (m_Scripted) {
        m_LastFrameSeconds = 1.0 / 60.0;
    } else {
        const double now = emscripten_get_now();
        const double seconds = m_LastFrameMs < 0.0 ? 1.0 / 60.0 : (now - m_LastFrameMs) / 1000.0;
        m_LastFrameMs = now;
        m_LastFrameSeconds = seconds < 0.0 ? 0.0 : seconds > MAX_FRAME_SECONDS ? MAX_FRAME_SECONDS : seconds;
    }
    engine.time().advance(m_LastFrameSeconds);

    // A script's frames hear no controller, as they hear no finger.
    if (!m_Scripted) readGamepads();
    m_Pointer.applyTo(engine.input());
    m_SecondTouch.applyTo(engine.input());
    m_Keys.applyTo(engine.input());
}

void WebBackend::endFrame(Engine& engine) {
    if (m_Scripted || !m_Drawing) return;
    draw(engine);
}

void WebBackend::present(Engine& engine) {
    readGamepads();
    draw(engine);
}

void WebBackend::draw(Engine& engine) {
    const double started = emscripten_get_now();
    m_Renderer.beginFrame(engine);
    m_Renderer.drawWorld(engine);
    m_Renderer.drawUi(engine);
    FocusRing::draw(m_Renderer, engine.ui(), engine.screen());
    if (m_Overlay) m_Overlay(engine, m_Renderer);
    m_Renderer.present();
    m_LastDrawMs = emscripten_get_now() - started;
    m_DrawMsTotal += m_LastDrawMs;
}

}  // namespace engine
