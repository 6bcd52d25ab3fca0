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
class UiSystem {
public:
    UiSystem(Scene& scene, const Screen& screen) : m_Scene(scene), m_Screen(screen) {}

    // Screen rectangle of a user-interface element (for the canvas root the screen, or its
    // column when the screen is wider than the canvas allows).
    Rect rectOf(const GameObject& object) const;
    // Screen pixels per reference pixel of the canvas the element is under (1 when none).
    float scaleOf(const GameObject& object) const;
    // The top-most visible, interactable button under a pixel, or null.
    Button* buttonAt(Vec2 pixel) const;
    // Called by the engine every frame after input is read.
    void dispatch(const Input& input);
    // The button held down since the last press, for its pressed look; null when none.
    const Button* pressed() const { return m_Pressed; }

private:
    Rect rootRect(const Canvas* canvas) const;

    Scene& m_Scene;
    const Screen& m_Screen;
    Button* m_Pressed = nullptr;
};

}  // namespace engine
