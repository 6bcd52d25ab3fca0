#include "engine/Scene.h"

namespace engine {

GameObject& Scene::createObject(const std::string& name, GameObject* parent) {
    m_Objects.push_back(std::make_unique<GameObject>(*this, name));
    GameObject& object = *m_Objects.back();
    if (parent != nullptr) object.setParent(parent);
    return object;
}

GameObject& Scene::instantiate(const ObjectTemplate& objectTemplate, GameObject* parent) {
    GameObject& object = createObject(objectTemplate.name, parent);
    object.setSprite(objectTemplate.sprite);
    object.setColor(objectTemplate.color);
    object.setLocalScale(objectTemplate.localScale);
    if (objectTemplate.addComponents) objectTemplate.addComponents(object);
    return object;
}

GameObject* Scene::find(const std::string& name) const {
    for (const auto& object : m_Objects) {
        if (object->name() == name) return object.get();
    }
    return nullptr;
}

void Scene::registerComponent(Component* component) { m_Components.push_back(component); }

std::vector<Component*> Scene::takeNewComponents() {
    std::vector<Component*> fresh(m_Components.begin() + static_cast<std::ptrdiff_t>(m_FirstFramePending),
                                  m_Components.end());
    m_FirstFramePending = m_Components.size();
    return fresh;
}

}  // namespace engine
