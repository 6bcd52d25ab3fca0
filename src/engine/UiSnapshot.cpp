/*
 * Detects whether the interface would be drawn differently from last time. update walks the shown
 * elements, and look compares each with the record at the same place in m_Elements, overwriting it
 * as it goes, so one walk both compares and stores. Records are matched by their order in the
 * walk, not by object, so an element inserted or hidden shifts those after it and counts as a
 * change. m_Changed gathers the outcome of the whole walk.
 */
#include "engine/UiSnapshot.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Ui.h"
#include "engine/UiSystem.h"

namespace engine {

namespace {
bool sameRect(Rect a, Rect b) { return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height; }
bool sameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Keeps the new value; true when it differs from the one kept.
template <typename T, typename Same>
bool keep(T& kept, const T& value, Same same) {
    if (same(kept, value)) return false;
    kept = value;
    return true;
}
bool keep(float& kept, float value) { return keep(kept, value, [](float a, float b) { return a == b; }); }
bool keep(bool& kept, bool value) { return keep(kept, value, [](bool a, bool b) { return a == b; }); }
bool keep(Rect& kept, Rect value) { return keep(kept, value, sameRect); }
bool keep(Color& kept, Color value) { return keep(kept, value, sameColor); }
bool keep(Vec2& kept, Vec2 value) {
    return keep(kept, value, [](Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; });
}
bool keep(std::string& kept, const std::string& value) {
    return keep(kept, value, [](const std::string& a, const std::string& b) { return a == b; });
}
}  // namespace

bool UiSnapshot::update(const Scene& scene, const UiSystem& ui) {
    const size_t before = m_Count;
    m_Count = 0;
    m_Changed = !m_Looked;
    for (GameObject* object : scene.canvasObjects()) {
        if (object->parent() == nullptr) look(*object, ui.rectOf(*object), ui.scaleOf(*object), ui);
    }
    // An element gone from the end of the walk leaves no differing record behind; only the count
    // shows it, as when 5 shown elements become 4.
    m_Changed = m_Changed || m_Count != before;
    m_Looked = true;
    return m_Changed;
}

void UiSnapshot::reserve(size_t elements, size_t chars) {
    // Grows only; m_Count is untouched, and the spare records keep their strings' room for later
    // looks.
    m_Elements.resize(std::max(m_Elements.size(), elements));
    for (Element& e : m_Elements) {
        e.text.reserve(chars);
        e.sprite.reserve(chars);
    }
}

UiSnapshot::Element& UiSnapshot::next() {
    // Growing can move the records, so a reference from here holds only until the next call; look
    // is done with its own before it goes on to the children.
    if (m_Count == m_Elements.size()) m_Elements.emplace_back();
    return m_Elements[m_Count++];
}

// The same walk as the drawing's (UiDrawer::drawObject), reading what it reads.
void UiSnapshot::look(const GameObject& object, Rect layout, float scale, const UiSystem& ui) {
    if (!object.activeSelf()) return;
    Element& e = next();
    bool changed = e.object != &object;
    e.object = &object;
    // |= runs keep even when a change is already known; a short-circuit would leave old values in
    // the record and report them at the next look.
    changed |= keep(e.layout, layout);
    changed |= keep(e.scale, scale);
    changed |= keep(e.drawScale, object.drawScale());
    const Button* button = object.getComponent<Button>();
    changed |= keep(e.pressed, button != nullptr && button == ui.pressed());
    changed |= keep(e.interactable, button != nullptr && button->interactable);
    changed |= keep(e.rim, button != nullptr ? button->rim : Color{0.0f, 0.0f, 0.0f, 0.0f});
    const Image* image = object.getComponent<Image>();
    const Text* text = object.getComponent<Text>();
    // Which kinds it has: an element given a picture or a text later is drawn differently.
    const int kinds = (button != nullptr ? 1 : 0) | (image != nullptr ? 2 : 0) | (text != nullptr ? 4 : 0);
    changed |= e.kinds != kinds;
    e.kinds = kinds;
    if (image != nullptr) {
        changed |= keep(e.sprite, image->sprite);
        changed |= keep(e.imageColor, image->color);
    }
    if (text != nullptr) {
        changed |= keep(e.text, text->text);
        changed |= keep(e.fontSize, text->fontSize);
        changed |= keep(e.textColor, text->color);
        changed |= keep(e.outline, text->outline);
    }
    m_Changed = m_Changed || changed;
    for (const GameObject* child : object.children()) {
        if (child->activeSelf()) look(*child, ui.rectWithin(*child, layout, scale), scale, ui);
    }
}

}  // namespace engine
