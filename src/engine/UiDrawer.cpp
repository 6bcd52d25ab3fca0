/*
 * Paints the interface by walking each canvas root's tree and turning its elements into calls to
 * the painter. draw starts a root with its own rectangle and scale, no sink and full brightness.
 * drawObject paints an element's rim, face and text in that order, then hands the sink and the
 * shade down to its children, so a held button takes along what it holds. Nothing is kept between
 * frames.
 */
#include "engine/UiDrawer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Painter.h"
#include "engine/Scene.h"
#include "engine/Ui.h"
#include "engine/UiSystem.h"

namespace engine {

namespace {
Color shaded(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

Rect scaledAbout(Rect r, Vec2 scale) {
    const Vec2 c = r.center();
    return {c.x - 0.5f * r.width * scale.x, c.y - 0.5f * r.height * scale.y, r.width * scale.x, r.height * scale.y};
}
}  // namespace

void UiDrawer::draw(const Scene& scene, const UiSystem& ui, Painter& painter) {
    for (GameObject* object : scene.canvasObjects()) {
        if (object->parent() != nullptr) continue;
        drawObject(*object, ui.rectOf(*object), ui, painter, ui.scaleOf(*object), 0.0f, 1.0f);
    }
}

void UiDrawer::drawObject(const GameObject& object, Rect layout, const UiSystem& ui, Painter& painter, float scale,
                          float drop, float shade) {
    if (!object.activeSelf()) return;
    const Button* button = object.getComponent<Button>();
    if (button != nullptr && button == ui.pressed()) {
        drop += PRESSED_DROP * layout.height;
        shade *= PRESSED_SHADE;
    }
    const Vec2 drawScale = object.drawScale();
    Rect rect = scaledAbout(layout, drawScale);
    rect.y -= drop;
    const float own = button != nullptr && !button->interactable ? shade * DISABLED_SHADE : shade;
    // The smaller of the two draw scales sets the corners: with a draw scale of 1 by 0.5 and a
    // canvas scale of 2, the border is 36 * 2 * 0.5 = 36 pixels.
    const float border = FRAME_BORDER * scale * std::min(drawScale.x, drawScale.y);
    Rect face = rect;
    if (button != nullptr && button->rim.a > 0.0f) {
        painter.fillRoundedRect(rect, border, shaded(button->rim, own));
        const float rim = RIM_WIDTH * scale;
        face = {rect.x + rim, rect.y + rim, rect.width - 2.0f * rim, rect.height - 2.0f * rim};
    }
    if (const Image* image = object.getComponent<Image>()) {
        painter.drawFitted(image->sprite, face, border, shaded(image->color, own));
    } else if (button != nullptr) {
        painter.fillRoundedRect(face, border, shaded(BUTTON_COLOR, own));
    }
    // A text in no colour is a word kept for scripts on a button that shows a picture instead.
    const Text* text = object.getComponent<Text>();
    if (text != nullptr && text->color.a > 0.0f) {
        if (text->outline.a > 0.0f || drawScale.y != 1.0f) {
            painter.drawStyledText(text->text, rect, text->fontSize * scale, text->color, text->outline, drawScale.y);
        } else {
            painter.drawText(text->text, rect, text->fontSize * scale, text->color);
        }
    }
    for (const GameObject* child : object.children()) {
        // Children are laid out from layout, not from the scaled and sunken rect: the draw scale
        // and the disabled dimming are the element's own, while drop and shade are passed on.
        if (child->activeSelf()) drawObject(*child, ui.rectWithin(*child, layout, scale), ui, painter, scale, drop, shade);
    }
}

}  // namespace engine
