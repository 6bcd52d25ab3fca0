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
    size_t objectCount() const { return m_Objects.size(); }

    // The engine's pass before each frame: the first-frame hook of every component made
    // since, on an active object. A component on a hidden object waits; its hook runs the
    // moment the object is first shown (a panel is fitted when it first comes up, to the
    // screen of that moment), once the first pass has been made.
    void runFirstFrameHooks();

private:
    friend class GameObject;
    void registerComponent(Component* component, bool firstFrameHook);
    // From GameObject::setActive, for an object going from hidden to shown.
    void objectShown(const GameObject& object);

    std::vector<std::unique_ptr<GameObject>> m_Objects;
    std::vector<Component*> m_Components;
    std::vector<Component*> m_AwaitingFirstFrame;  // in creation order
    bool m_FirstPassMade = false;
    bool m_InFirstFramePass = false;
};

}  // namespace engine
