#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"

namespace engine {

class Component;

// Owns every display object for the whole run and keeps the components in creation order,
// which is the order the engine calls them in.
class Scene {
public:
    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject& createObject(const std::string& name, GameObject* parent = nullptr);
    GameObject& instantiate(const ObjectTemplate& objectTemplate, GameObject* parent = nullptr);

    // The first object of that name, active or not, in creation order; null when none.
    GameObject* find(const std::string& name) const;

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return m_Objects; }
    const std::vector<Component*>& components() const { return m_Components; }
    // The components whose class has a frame hook of its own, in creation order: the ones the
    // engine calls every frame (the pools' thousands of display components have none).
    const std::vector<Component*>& frameComponents() const { return m_FrameComponents; }
    // The objects with a user-interface canvas, in creation order: where the interface's
    // roots are found without a look at every one of the world's thousands of objects.
    const std::vector<GameObject*>& canvasObjects() const { return m_CanvasObjects; }
    size_t objectCount() const { return m_Objects.size(); }

    // The objects whose looks (shown, parent, position, scale, draw scale, sprite, colour)
    // changed since the last clearDrawChanges, each once, in the order of their first change.
    // A renderer that keeps the world between frames reads them and clears the list; the list
    // never holds more than the scene's objects and has room for them all, so it allocates
    // nothing after start-up.
    const std::vector<GameObject*>& drawChanges() const { return m_DrawChanges; }
    void clearDrawChanges();

    // The engine's pass before each frame: the first-frame hook of every component made
    // since, on an active object. A component on a hidden object waits; its hook runs the
    // moment the object is first shown (a panel is fitted when it first comes up, to the
    // screen of that moment), once the first pass has been made.
    void runFirstFrameHooks();

private:
    friend class GameObject;
    void registerComponent(Component* component, bool firstFrameHook, bool frameHook);
    // From GameObject::setActive, for an object going from hidden to shown.
    void objectShown(const GameObject& object);

    std::vector<std::unique_ptr<GameObject>> m_Objects;
    std::vector<Component*> m_Components;
    std::vector<Component*> m_FrameComponents;
    std::vector<GameObject*> m_DrawChanges;
    std::vector<GameObject*> m_CanvasObjects;
    std::vector<Component*> m_AwaitingFirstFrame;  // in creation order
    bool m_FirstPassMade = false;
    bool m_InFirstFramePass = false;
};

}  // namespace engine
