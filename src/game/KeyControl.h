#pragma once

#include <cstdint>

#include "engine/Input.h"

class GC;
namespace engine {
class GameObject;
}

// The keyboard and game controller path beside the touch path: left and right (A and D, the
// pad or the stick) steer the racket at a steady speed after a short ramp, within the drag
// control's limits; Space, Enter or A launch; Escape, P or Start pause and resume; in the
// menus the arrows or the pad move a focus ring through the buttons, Enter or A press the
// one it marks and Escape or B go back. Nothing here acts unless a key is pressed, so
// without keys the game plays exactly as it did.
class KeyControl {
public:
    // A full-speed racket crosses the screen in 0.8 s, whatever the layout's zoom.
    static constexpr float RACKET_SPEED_SCREENS_PER_SECOND = 1.25f;
    // Frames from standing to full speed: a tap moves the racket a little, for fine aiming.
    static constexpr int RAMP_FRAMES = 8;

    static constexpr uint32_t STEER_LEFT = engine::keyMask({engine::Key::LEFT, engine::Key::A, engine::Key::PAD_LEFT});
    static constexpr uint32_t STEER_RIGHT =
        engine::keyMask({engine::Key::RIGHT, engine::Key::D, engine::Key::PAD_RIGHT});
    static constexpr uint32_t LAUNCH = engine::keyMask({engine::Key::SPACE, engine::Key::ENTER, engine::Key::PAD_A});
    static constexpr uint32_t PRESS = LAUNCH;
    static constexpr uint32_t BACK = engine::keyMask({engine::Key::ESCAPE, engine::Key::PAD_B});

    // Once a frame, after the touch control.
    void update(GC& gc);

    // The editor's racket follows the mouse; once keys have moved it, it stays where they
    // left it until the mouse moves or is pressed. Always true for a player who never
    // steered with keys.
    bool racketFollowsPointer(const engine::Input& input);

    // Whether keys are working the menus (the ring shows).
    bool menuFocus() const { return m_MenuFocus; }

    // What the keys carry from one frame to the next, for a snapshot of the play state: a
    // stretch played again from one must steer as the live frames did, ramp and all.
    struct Carried {
        int32_t steerDirection = 0;  // -1, 0 or 1
        int32_t steerFrames = 0;     // 0 to RAMP_FRAMES
        int32_t steering = 0;        // 1 while keys hold the editor's racket
        float lastPointerX = 0.0f, lastPointerY = 0.0f;  // screen pixels
        int32_t menuFocus = 0;       // 1 while the ring shows
        int32_t focusState = -1;     // the game state whose panel the ring is on, or -1
    };
    Carried carried() const;
    void setCarried(const Carried& c);

private:
    uint32_t pauseKeys() const;
    void steer(const engine::Input& input);
    void menus(GC& gc, const engine::Input& input);
    void editorKeys(GC& gc, const engine::Input& input);
    void focusDefault(GC& gc);

    int m_SteerDirection = 0;  // -1 left, 0 none, 1 right
    int m_SteerFrames = 0;     // frames steered in that direction so far
    bool m_Steering = false;   // keys, not the mouse, hold the racket (editor only)
    engine::Vec2 m_LastPointer;
    bool m_MenuFocus = false;
    int m_FocusState = -1;  // the state whose panel the focus is on
    // Each menu's first choices, found by name once so no frame looks a name up.
    static constexpr int MAX_MENUS = 16;
    engine::GameObject* m_FirstFocus[MAX_MENUS][2] = {};
    bool m_FirstFocusFound = false;
};
