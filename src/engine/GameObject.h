#pragma once

#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Button;
class Canvas;
class Image;
class RectTransform;
class Scene;
class Text;

// A display object: a node of the scene with a transform, an optional sprite and components.
// The world position is kept directly (the game places every object in world units); the
// local scale is the sprite's size in world units for world objects.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return m_Name; }
    Scene& scene() const { return m_Scene; }

    // Shown objects are drawn and hit-tested; an object is visible only while it and every
    // ancestor are active.
    void setActive(bool active);
    bool activeSelf() const { return m_Active; }
    bool activeInHierarchy() const;

    void setPosition(Vec3 position) {
        if (!sameVec3(position, m_Position)) drawChanged();
        m_Position = position;
    }
    Vec3 position() const { return m_Position; }
    void setLocalScale(Vec3 scale) {
        if (!sameVec3(scale, m_LocalScale)) drawChanged();
        m_LocalScale = scale;
    }
    Vec3 localScale() const { return m_LocalScale; }
    // Drawing only: the picture (or the user-interface element) is drawn scaled by this about
    // its centre. The game's own scale and position, which play reads and tests check, stay
    // as they are; a squash or a pulse is a matter of looks.
    void setDrawScale(Vec2 scale) {
        if (scale.x != m_DrawScale.x || scale.y != m_DrawScale.y) drawChanged();
        m_DrawScale = scale;
    }
    Vec2 drawScale() const { return m_DrawScale; }

    // Sprites are named pictures; the renderer maps names to its atlas.
    void setSprite(const std::string& sprite) {
        if (sprite == m_Sprite) return;
        drawChanged();
        m_Sprite = sprite;
        ++m_SpriteChanges;
    }
    const std::string& sprite() const { return m_Sprite; }
    // Counts the changes of sprite, so a renderer keeping its picture need not compare names.
    unsigned spriteChanges() const { return m_SpriteChanges; }
    void setColor(Color color) {
        if (color.r != m_Color.r || color.g != m_Color.g || color.b != m_Color.b || color.a != m_Color.a) drawChanged();
        m_Color = color;
    }
    Color color() const { return m_Color; }

    GameObject* parent() const { return m_Parent; }
    const std::vector<GameObject*>& children() const { return m_Children; }
    void setParent(GameObject* parent);
    GameObject* findChild(const std::string& name) const;

    // Whether a component of its own is a user-interface canvas.
    bool hasCanvas() const { return m_HasCanvas; }
    // Place in the scene's creation order, from 0.
    size_t index() const { return m_Index; }
    // Whether the object is on the scene's list of objects whose looks changed (Scene::drawChanges).
    bool drawChangeListed() const { return m_DrawChangeListed; }

    // Adds a component and calls its onCreated at once. The scene keeps the creation order.
    template <typename T, typename... Args>
    T* addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        // Only a component with a first-frame hook of its own waits for its object to become
        // active; the thousands of display components in the pools have none.
        constexpr bool firstFrameHook = !std::is_same_v<decltype(&T::onFirstFrame), void (Component::*)()>;
        // Likewise only a component with a frame hook of its own is called every frame.
        constexpr bool frameHook = !std::is_same_v<decltype(&T::onFrame), void (Component::*)()>;
        attach(std::move(component), firstFrameHook, frameHook, std::is_base_of_v<Canvas, T>);
        noteUiKinds<T, Canvas, Button, Image, Text, RectTransform>(raw);
        return raw;
    }

    // The first component that is a T, in the order they were added. The user interface's
    // own kinds are remembered as they are added: the interface is drawn every frame and asks
    // each of its elements for four of them, which a cast through every component made a
    // good part of the page's frame.
    template <typename T>
    T* getComponent() const {
        if constexpr (UI_KIND<T> >= 0) {
            return static_cast<T*>(m_UiKinds[static_cast<size_t>(UI_KIND<T>)]);
        } else {
            for (const auto& c : m_Components) {
                if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
            }
            return nullptr;
        }
    }

private:
    friend class Scene;
    void attach(std::unique_ptr<Component> component, bool firstFrameHook, bool frameHook, bool canvas);
    template <typename T>
    static constexpr int UI_KIND = std::is_same_v<T, Canvas>          ? 0
                                   : std::is_same_v<T, Button>        ? 1
                                   : std::is_same_v<T, Image>         ? 2
                                   : std::is_same_v<T, Text>          ? 3
                                   : std::is_same_v<T, RectTransform> ? 4
                                                                      : -1;
    template <typename T, typename... Kinds>
    void noteUiKinds(Component* component) {
        ((std::is_base_of_v<Kinds, T> && m_UiKinds[static_cast<size_t>(UI_KIND<Kinds>)] == nullptr
              ? (void)(m_UiKinds[static_cast<size_t>(UI_KIND<Kinds>)] = component)
              : (void)0),
         ...);
    }
    static bool sameVec3(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    // A renderer that keeps the world's quads between frames redraws only what is listed.
    void drawChanged() {
        if (!m_DrawChangeListed) listDrawChange();
    }
    void listDrawChange();
    // This object and everything under it: what a change of being shown or of parent reaches.
    void subtreeDrawChanged();

    Scene& m_Scene;
    std::string m_Name;
    bool m_Active = true;
    bool m_HasFirstFrameHook = false;  // a component of its own has one
    bool m_DrawChangeListed = false;
    bool m_HasCanvas = false;
    unsigned m_SpriteChanges = 0;
    size_t m_Index = 0;
    Vec3 m_Position;
    Vec3 m_LocalScale{1.0f, 1.0f, 1.0f};
    Vec2 m_DrawScale{1.0f, 1.0f};
    std::string m_Sprite;
    Color m_Color;
    GameObject* m_Parent = nullptr;
    std::vector<GameObject*> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    std::array<Component*, 5> m_UiKinds{};  // the first component of each of UI_KIND's kinds
};

}  // namespace engine
