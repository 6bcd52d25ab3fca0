#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "engine/Math.h"

namespace engine {

// The keys of a keyboard and the buttons of a game controller that a game may read. A
// controller's left stick counts as its direction pad.
enum class Key : uint8_t {
    LEFT,
    RIGHT,
    UP,
    DOWN,
    A,
    D,
    SPACE,
    ENTER,
    ESCAPE,
    P,
    PAD_LEFT,
    PAD_RIGHT,
    PAD_UP,
    PAD_DOWN,
    PAD_A,
    PAD_B,
    PAD_START,
    // The number keys of the main row, which choose a colour in the stage editor.
    DIGIT_0,
    DIGIT_1,
    DIGIT_2,
    DIGIT_3,
    DIGIT_4,
    DIGIT_5,
    DIGIT_6,
    DIGIT_7,
    DIGIT_8,
    DIGIT_9,
    COUNT
};
inline constexpr int KEY_COUNT = static_cast<int>(Key::COUNT);
static_assert(KEY_COUNT <= 32, "the keys are one bit each of a 32-bit mask");

// The bits of Input's key masks.
constexpr uint32_t keyMask(std::initializer_list<Key> keys) {
    uint32_t mask = 0;
    for (Key key : keys) mask |= uint32_t{1} << static_cast<unsigned>(key);
    return mask;
}

// A stick's direction along one axis (value -1 to 1) as the bit of `negative` or `positive`
// of the keys: a direction begins past half the travel and ends below a third, so a stick
// resting near the line does not flicker; `before` is the last answer.
constexpr float STICK_PRESS = 0.5f;
constexpr float STICK_RELEASE = 0.33f;
constexpr uint32_t stickKeys(uint32_t before, float value, Key negative, Key positive) {
    const uint32_t neg = keyMask({negative});
    const uint32_t pos = keyMask({positive});
    const uint32_t was = before & (neg | pos);
    if (value <= -STICK_PRESS) return neg;
    if (value >= STICK_PRESS) return pos;
    if (value > -STICK_RELEASE && value < STICK_RELEASE) return 0;
    return (was == neg && value < 0.0f) || (was == pos && value > 0.0f) ? was : 0;
}

// "LEFT", "PAD_START": the names scripts use.
std::string_view keyName(Key key);
// False for a name that is no key.
bool keyFromName(std::string_view name, Key& key);

// Input of the current frame, filled by the backend before any component runs: plain
// values only, so a frame's input can be recorded and played again. On a touch screen the
// primary pointer is the first finger.
struct Input {
    Vec2 pointerPosition;          // screen pixels, origin bottom-left
    bool pointerDown = false;      // went down this frame
    bool pointerHeld = false;      // is down now
    bool pointerUp = false;        // went up this frame
    bool secondaryDown = false;    // right mouse button went down this frame (editor only)
    bool escapeDown = false;       // Escape went down this frame (editor only)
    uint32_t keysHeld = 0;         // a bit per Key: down now
    uint32_t keysPressed = 0;      // a bit per Key: went down this frame
    // A second finger while it is down, and the mouse wheel's notches this frame (away from
    // the player positive): the stage editor's pinch and zoom (engine::SecondTouch).
    Vec2 secondPointerPosition;
    bool secondPointerHeld = false;
    float wheel = 0.0f;

    static constexpr uint32_t bit(Key key) { return keyMask({key}); }
    bool held(Key key) const { return (keysHeld & bit(key)) != 0; }
    bool pressed(Key key) const { return (keysPressed & bit(key)) != 0; }
    // Any of the keys of `mask` held or pressed.
    bool anyHeld(uint32_t mask) const { return (keysHeld & mask) != 0; }
    bool anyPressed(uint32_t mask) const { return (keysPressed & mask) != 0; }

    void beginFrame() {
        pointerDown = false;
        pointerUp = false;
        secondaryDown = false;
        escapeDown = false;
        keysPressed = 0;
    }
};

}  // namespace engine
