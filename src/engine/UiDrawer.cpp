#include "engine/UiDrawer.h"

#include "engine/GameObject.h"
#include "engine/Painter.h"
#include "engine/Scene.h"
#include "engine/Ui.h"
#include "engine/UiSystem.h"

namespace engine {

namespace {
Color shaded(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
}  // namespace

void UiDrawer::draw(const Scene& scene, const UiSystem& ui, Painter& painter) {
    for (const auto& object : scene.objects()) {
        if (object->parent() != nullptr || object->getComponent<Canvas>() == nullptr) continue;
        drawObject(*object, ui, painter, ui.scaleOf(*object));
    }
}

void UiDrawer::drawObject(const GameObject& object, const UiSystem& ui, Painter& painter, float scale) {
    if (!object.activeSelf()) return;
    const Rect rect = ui.rectOf(object);
    const Button* button = object.getComponent<Button>();
    const float shade = button != nullptr && !button->interactable ? DISABLED_SHADE : 1.0f;
    if (const Image* image = object.getComponent<Image>()) {
        painter.drawFitted(image->sprite, rect, FRAME_BORDER * scale, shaded(image->color, shade));
    } else if (button != nullptr) {
        painter.fillRoundedRect(rect, FRAME_BORDER * scale, shaded(BUTTON_COLOR, shade));
    }
    if (const Text* text = object.getComponent<Text>()) {
        painter.drawText(text->text, rect, text->fontSize * scale, text->color);
    }
    for (const GameObject* child : object.children()) drawObject(*child, ui, painter, scale);
}

}  // namespace engine
