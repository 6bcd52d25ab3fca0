#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;
class Scene;
class UiSystem;

// What the user interface's drawing reads of every shown element, kept from the last look,
// so a renderer can keep the interface's quads while nothing it draws from has changed. The
// game writes its elements' texts, pictures and colours straight into their components from
// many places, so rather than ask each of them to say so, one walk in the drawing's own order
// compares what the drawing would read: far less work than laying out the texts and frames.
class UiSnapshot {
public:
    // Looks at the interface again; true when anything the drawing reads differs from the
    // last look (the first look always does).
    bool update(const Scene& scene, const UiSystem& ui);
    // Room for this many elements with texts and picture names of up to `chars` characters,
    // so that looks in play allocate nothing.
    void reserve(size_t elements, size_t chars);
    // Makes the next look report a change, as when what is drawn from it was thrown away.
    void forget() { m_Looked = false; }

private:
    struct Element {
        const GameObject* object = nullptr;
        int kinds = 0;
        Rect layout;
        float scale = 1.0f;
        Vec2 drawScale{1.0f, 1.0f};
        bool pressed = false;
        bool interactable = false;
        Color rim;
        std::string sprite;
        Color imageColor;
        std::string text;
        float fontSize = 0.0f;
        Color textColor;
        Color outline;
    };
    void look(const GameObject& object, Rect layout, float scale, const UiSystem& ui);
    Element& next();

    std::vector<Element> m_Elements;
    size_t m_Count = 0;
    bool m_Changed = false;
    bool m_Looked = false;
};

}  // namespace engine
