#include "engine/Scene.h"

namespace engine {

GameObject& Scene::createObject(const std::string& name, GameObject* parent) {
    m_Objects.push_back(std::make_unique<GameObject>(*this, name));
    GameObject& object = *m_Objects.back();
    object.m_Index = m_Objects.size() - 1;
    if (m_DrawChanges.capacity() < m_Objects.size()) m_DrawChanges.reserve(m_Objects.capacity());
    object.drawChanged();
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

void Scene::clearDrawChanges() {
    for (GameObject* object : m_DrawChanges) object->m_DrawChangeListed = false;
    m_DrawChanges.clear();
}

void Scene::registerComponent(Component* component, bool firstFrameHook, bool frameHook) {
    m_Components.push_back(component);
    if (frameHook) m_FrameComponents.push_back(component);
    if (firstFrameHook) m_AwaitingFirstFrame.push_back(component);
}

void Scene::runFirstFrameHooks() {
    if (m_InFirstFramePass) return;  // an object shown by a hook: the pass below goes round again
    m_InFirstFramePass = true;
    // A component made during a hook joins the list and gets its own hook in the same pass;
    // an object shown by a hook gets a further round for the components passed over before.
    for (bool ran = true; ran;) {
        ran = false;
        size_t kept = 0;
        for (size_t i = 0; i < m_AwaitingFirstFrame.size(); ++i) {
            Component* component = m_AwaitingFirstFrame[i];
            if (component->gameObject()->activeInHierarchy()) {
                component->onFirstFrame();
                ran = true;
            } else {
                m_AwaitingFirstFrame[kept++] = component;
            }
        }
        m_AwaitingFirstFrame.resize(kept);
    }
    m_InFirstFramePass = false;
    m_FirstPassMade = true;
}

void Scene::objectShown(const GameObject& object) {
    if (!m_FirstPassMade || m_AwaitingFirstFrame.empty()) return;
    // The pools show thousands of childless objects without hooks while a stage plays: none
    // of them can bring a waiting component up.
    if (object.children().empty() && !object.m_HasFirstFrameHook) return;
    runFirstFrameHooks();
}

}  // namespace engine
