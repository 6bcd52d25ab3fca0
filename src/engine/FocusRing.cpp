/*
 * Marks the focused button with three nested frames, dark, white and dark, placed around its
 * rectangle and scaled with the screen width. Nothing is drawn without focus. Each frame is built
 * from four bars, so the button itself stays uncovered.
 */
#include "engine/FocusRing.h"

#include "engine/GameObject.h"
#include "engine/OverlayCanvas.h"
#include "engine/Screen.h"
#include "engine/UiSystem.h"

namespace engine {

namespace {
// White between two dark edges reads on every background: the dark field, the blue buttons
// and the coloured bands of the main menu alike.
constexpr Color RING{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color EDGE{0.03f, 0.03f, 0.06f, 1.0f};

// The side bars fit between the top and bottom ones, so no corner is painted twice: a height of
// 100 and a thickness of 10 give sides 80 high.
void frame(OverlayCanvas& canvas, Rect r, float thickness, Color color) {
    canvas.fillRect({r.x, r.y, r.width, thickness}, color);
    canvas.fillRect({r.x, r.y + r.height - thickness, r.width, thickness}, color);
    canvas.fillRect({r.x, r.y + thickness, thickness, r.height - 2.0f * thickness}, color);
    canvas.fillRect({r.x + r.width - thickness, r.y + thickness, thickness, r.height - 2.0f * thickness}, color);
}
}  // namespace

void FocusRing::draw(OverlayCanvas& canvas, const UiSystem& ui, const Screen& screen) {
    const GameObject* focused = ui.focused();
    if (focused == nullptr) return;
    const Rect r = ui.rectOf(*focused);
    // At a width of 1080 the unit is 1 and reach is 6 + 10 + 5 = 21; at 540 they halve.
    const float unit = static_cast<float>(screen.width) / 1080.0f;
    const float gap = 6.0f * unit;
    const float thickness = 10.0f * unit;
    const float edge = 5.0f * unit;
    const float reach = gap + thickness + edge;
    const Rect outer{r.x - reach, r.y - reach, r.width + 2.0f * reach, r.height + 2.0f * reach};
    frame(canvas, outer, edge, EDGE);
    const Rect ring{outer.x + edge, outer.y + edge, outer.width - 2.0f * edge, outer.height - 2.0f * edge};
    frame(canvas, ring, thickness, RING);
    // This edge lies within the gap: its 5 units leave 1 of the 6 free beside the button.
    const Rect inner{ring.x + thickness, ring.y + thickness, ring.width - 2.0f * thickness,
                     ring.height - 2.0f * thickness};
    frame(canvas, inner, edge, EDGE);
}

}  // namespace engine
