#pragma once

#include "engine/Math.h"

namespace engine {

class GameObject;
class Painter;
class Scene;
class UiSystem;

// Draws the user interface through a backend's Painter, so that both backends draw it alike:
// from each canvas root, depth first, later siblings on top. An `Image` is its picture fitted
// by its kind (frames in nine slices with corners of FRAME_BORDER reference pixels, pictures
// at their aspect), inside its rim if the button has one; a `Button` without an image is a
// rounded rectangle in the button colour (a program's buttons name their own picture); a
// button that can't be pressed is dimmed and one held down sinks and darkens; a `Text` is
// centred in its rectangle, with its rim if it has one. An element's draw scale scales it
// about its centre. Sizes in reference pixels are scaled by the canvas.
class UiDrawer {
public:
    static void draw(const Scene& scene, const UiSystem& ui, Painter& painter);

    static constexpr float FRAME_BORDER = 36.0f;
    static constexpr Color BUTTON_COLOR{0.22f, 0.47f, 0.86f, 1.0f};
    static constexpr float DISABLED_SHADE = 0.55f;
    // A button held down sinks by this share of its height and darkens, with what it holds.
    static constexpr float PRESSED_SHADE = 0.78f;
    static constexpr float PRESSED_DROP = 0.05f;
    // A button's rim, in reference pixels: the face is drawn this much inside it.
    static constexpr float RIM_WIDTH = 6.0f;

private:
    // `layout` is the element's rectangle before its draw scale and its sink.
    static void drawObject(const GameObject& object, Rect layout, const UiSystem& ui, Painter& painter, float scale,
                           float drop, float shade);
};

}  // namespace engine
