#pragma once

#include "engine/Math.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Input;
class Scene;
struct Screen;

// Lays out the user interface from the anchors and dispatches clicks. A click is a press and
// a release on the same active, interactable button that is not covered by a later one.
// Keys and controllers reach the buttons through a focus: one button at a time, moved by
// direction and pressed like a click, which the backends mark with a ring.
class UiSystem {
public:
    UiSystem(Scene& scene, const Screen& screen) : m_Scene(scene), m_Screen(screen) {}

    // Screen rectangle of a user-interface element (for the canvas root the screen, or its
    // column when the screen is wider than the canvas allows).
    Rect rectOf(const GameObject& object) const;
    // The same, given the rectangle of its parent and its canvas's scale: what a walk down the
    // tree (the drawing of the interface) has at hand, so the chain up is not worked out again.
    Rect rectWithin(const GameObject& object, Rect parent, float scale) const;
    // Screen pixels per reference pixel of the canvas the element is under (1 when none).
    float scaleOf(const GameObject& object) const;
    // The top-most visible, interactable button under a pixel, or null.
    Button* buttonAt(Vec2 pixel) const;
    // Called by the engine every frame after input is read.
    void dispatch(const Input& input);
    // The button held down since the last press, for its pressed look; null when none.
    const Button* pressed() const { return m_Pressed; }
    // Puts back the button held down, as a saved game or a replay had it.
    void setPressed(Button* button) { m_Pressed = button; }

    // The focused button while it is shown, else null; null also takes the focus away.
    GameObject* focused() const;
    void setFocus(GameObject* object) { m_Focus = object; }
    // The button the focus was put on, shown or not: it is focused again when shown again.
    GameObject* focusTarget() const { return m_Focus; }
    // Moves the focus to the nearest shown, interactable button in that direction (a unit
    // step along one axis, y up); false when there is none there, and the focus stays.
    bool moveFocus(Vec2 direction);
    // Clicks the focused button; false when it is not shown or can't be pressed.
    bool pressFocused();
    // The first shown, interactable button in the scene's order, or null.
    GameObject* firstButton() const;

private:
    Rect rootRect(const Canvas* canvas) const;
    template <typename Visit>
    void forEachShownButton(Visit visit) const;

    Scene& m_Scene;
    const Screen& m_Screen;
    Button* m_Pressed = nullptr;
    GameObject* m_Focus = nullptr;
};

}  // namespace engine
