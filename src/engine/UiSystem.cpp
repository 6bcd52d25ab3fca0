/*
 * Turns anchors into screen rectangles and uses them to find the button under the pointer or next
 * to the focus. Rectangles are worked out on demand and not stored, so a change of screen or
 * anchors shows at the next call. dispatch keeps the pressed button in m_Pressed until the
 * release, and onClick runs when both land on the same one. The focus in m_Focus is separate:
 * moveFocus shifts it by geometry, and pressFocused runs the click directly.
 */
#include "engine/UiSystem.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Ui.h"

namespace engine {

Rect UiSystem::rootRect(const Canvas* canvas) const {
    const float w = static_cast<float>(m_Screen.width);
    const float h = static_cast<float>(m_Screen.height);
    // A maxAspect of 0 or less sets no limit. On a 1920 by 1080 screen with maxAspect 0.5 the
    // column is 540 wide and starts at x = 690.
    if (canvas == nullptr || canvas->maxAspect <= 0.0f || w <= h * canvas->maxAspect) return Rect{0.0f, 0.0f, w, h};
    const float column = h * canvas->maxAspect;
    return Rect{0.5f * (w - column), 0.0f, column, h};
}

float UiSystem::scaleOf(const GameObject& object) const {
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        // The nearest canvas on the way up decides: a column 540 pixels wide with a referenceWidth
        // of 1080 gives 0.5.
        if (const Canvas* canvas = o->hasCanvas() ? o->getComponent<Canvas>() : nullptr) {
            return canvas->referenceWidth > 0.0f ? rootRect(canvas).width / canvas->referenceWidth : 1.0f;
        }
    }
    return 1.0f;
}

Rect UiSystem::rectOf(const GameObject& object) const {
    if (object.parent() == nullptr) return rootRect(object.getComponent<Canvas>());
    return rectWithin(object, rectOf(*object.parent()), scaleOf(object));
}

Rect UiSystem::rectWithin(const GameObject& object, Rect parent, float scale) const {
    const RectTransform* rt = object.getComponent<RectTransform>();
    if (object.parent() == nullptr || rt == nullptr) return rootRect(object.getComponent<Canvas>());
    // Anchors are shares of the parent and offsets are reference pixels: with the parent at x =
    // 100 and 400 wide, anchorMin.x 0.5, offsetMin.x 10 and scale 2, the left edge is 100 + 200 +
    // 20 = 320.
    const float x0 = parent.x + parent.width * rt->anchorMin.x + rt->offsetMin.x * scale;
    const float y0 = parent.y + parent.height * rt->anchorMin.y + rt->offsetMin.y * scale;
    const float x1 = parent.x + parent.width * rt->anchorMax.x + rt->offsetMax.x * scale;
    const float y1 = parent.y + parent.height * rt->anchorMax.y + rt->offsetMax.y * scale;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

namespace {
// Depth first, later siblings drawn over earlier ones: the last hit wins.
void collectHit(const UiSystem& ui, GameObject& object, Vec2 pixel, Button*& hit) {
    if (!object.activeSelf()) return;
    if (Button* button = object.getComponent<Button>()) {
        if (button->interactable && ui.rectOf(object).contains(pixel)) hit = button;
    }
    for (GameObject* child : object.children()) collectHit(ui, *child, pixel, hit);
}
}  // namespace

Button* UiSystem::buttonAt(Vec2 pixel) const {
    Button* hit = nullptr;
    for (GameObject* object : m_Scene.canvasObjects()) {
        if (object->parent() == nullptr) collectHit(*this, *object, pixel, hit);
    }
    return hit;
}

void UiSystem::dispatch(const Input& input) {
    if (input.pointerDown) m_Pressed = buttonAt(input.pointerPosition);
    if (input.pointerUp) {
        Button* released = buttonAt(input.pointerPosition);
        Button* pressed = m_Pressed;
        // Cleared before onClick runs, so the callback already sees no button held, and one it
        // sets itself is not wiped afterwards.
        m_Pressed = nullptr;
        if (released != nullptr && released == pressed && released->onClick) released->onClick();
    }
}

namespace {
bool shownButton(const GameObject& object) {
    const Button* button = object.getComponent<Button>();
    return button != nullptr && button->interactable && object.activeInHierarchy();
}

template <typename Visit>
void visitShownButtons(GameObject& object, Visit& visit) {
    if (!object.activeSelf()) return;
    if (const Button* button = object.getComponent<Button>(); button != nullptr && button->interactable) visit(object);
    for (GameObject* child : object.children()) visitShownButtons(*child, visit);
}

// Overlap of [a0, a1] and [b0, b1]; negative when apart.
float overlapOf(float a0, float a1, float b0, float b1) { return std::fmin(a1, b1) - std::fmax(a0, b0); }
}  // namespace

template <typename Visit>
void UiSystem::forEachShownButton(Visit visit) const {
    for (GameObject* object : m_Scene.canvasObjects()) {
        if (object->parent() == nullptr) visitShownButtons(*object, visit);
    }
}

GameObject* UiSystem::focused() const {
    return m_Focus != nullptr && m_Focus->activeInHierarchy() ? m_Focus : nullptr;
}

GameObject* UiSystem::firstButton() const {
    GameObject* first = nullptr;
    forEachShownButton([&first](GameObject& o) {
        if (first == nullptr) first = &o;
    });
    return first;
}

bool UiSystem::moveFocus(Vec2 direction) {
    GameObject* from = focused();
    if (from == nullptr) return false;
    const Rect a = rectOf(*from);
    const Vec2 c0 = a.center();
    const bool horizontal = direction.x != 0.0f;
    GameObject* best = nullptr;
    float bestScore = 0.0f;
    forEachShownButton([&](GameObject& o) {
        if (&o == from) return;
        const Rect b = rectOf(o);
        const Vec2 c = b.center();
        const float along = (c.x - c0.x) * direction.x + (c.y - c0.y) * direction.y;
        // Only a centre more than half a pixel ahead counts, so a tiny rounding difference can't
        // make a button of the same row seem to lie above.
        if (along <= 0.5f) return;
        // Buttons in the same row or column are the nearest at any distance across.
        const float across = horizontal ? std::fabs(c.y - c0.y) : std::fabs(c.x - c0.x);
        const float shared = horizontal ? overlapOf(a.y, a.y + a.height, b.y, b.y + b.height)
                                        : overlapOf(a.x, a.x + a.width, b.x, b.x + b.width);
        // A button 100 ahead and 30 across with no overlap scores 160 and loses to one 150 ahead
        // in the same row. On equal scores the earlier in the walk stays.
        const float score = along + (shared > 0.0f ? 0.0f : 2.0f * across);
        if (best == nullptr || score < bestScore) {
            best = &o;
            bestScore = score;
        }
    });
    if (best == nullptr) return false;
    m_Focus = best;
    return true;
}

bool UiSystem::pressFocused() {
    GameObject* object = focused();
    // focused has checked that the object is active; shownButton also makes sure that it has a
    // Button, which is dereferenced below, and that it can be pressed.
    if (object == nullptr || !shownButton(*object)) return false;
    Button* button = object->getComponent<Button>();
    if (button->onClick) button->onClick();
    return true;
}

}  // namespace engine
