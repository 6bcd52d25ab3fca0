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

    // Components added since the last call, for the engine's first-frame pass.
    std::vector<Component*> takeNewComponents();

private:
    friend class GameObject;
    void registerComponent(Component* component);

    std::vector<std::unique_ptr<GameObject>> m_Objects;
    std::vector<Component*> m_Components;
    size_t m_FirstFramePending = 0;
};

}  // namespace engine
