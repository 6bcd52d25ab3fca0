/*
 * Keeps the tree of display objects and tells the scene which ones must be drawn again. A change
 * of visibility, parent or canvas marks the whole subtree, because it reaches every descendant.
 * Tree links are plain pointers; an object owns only its components.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : m_Scene(scene), m_Name(std::move(name)) {}

void GameObject::setActive(bool active) {
    const bool shown = active && !m_Active;
    if (active != m_Active) subtreeDrawChanged();
    m_Active = active;
    // Told only on a change from hidden to shown, and after m_Active is set.
    if (shown) m_Scene.objectShown(*this);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o != nullptr; o = o->m_Parent) {
        if (!o->m_Active) return false;
    }
    return true;
}

void GameObject::setParent(GameObject* parent) {
    // Unlinking first keeps one entry per child; setting the same parent again moves the object to
    // the end.
    if (m_Parent != nullptr) {
        auto& siblings = m_Parent->m_Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_Parent = parent;
    if (parent != nullptr) parent->m_Children.push_back(this);
    subtreeDrawChanged();
}

void GameObject::listDrawChange() {
    m_DrawChangeListed = true;
    m_Scene.m_DrawChanges.push_back(this);
}

void GameObject::subtreeDrawChanged() {
    drawChanged();
    for (GameObject* child : m_Children) child->subtreeDrawChanged();
}

// Depth first: a match deep under the first child wins over the second child itself.
GameObject* GameObject::findChild(const std::string& name) const {
    for (GameObject* child : m_Children) {
        if (child->name() == name) return child;
        if (GameObject* found = child->findChild(name)) return found;
    }
    return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> component, bool firstFrameHook, bool frameHook, bool canvas) {
    Component* raw = component.get();
    raw->m_GameObject = this;
    m_Components.push_back(std::move(component));
    m_HasFirstFrameHook = m_HasFirstFrameHook || firstFrameHook;
    if (canvas && !m_HasCanvas) {
        m_HasCanvas = true;
        m_Scene.m_CanvasObjects.push_back(this);
        subtreeDrawChanged();
    }
    m_Scene.registerComponent(raw, firstFrameHook, frameHook);
    // Last, so the hook finds gameObject() set and the component registered.
    raw->onCreated();
}

}  // namespace engine
