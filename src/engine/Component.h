#pragma once

namespace engine {

class GameObject;

// Behaviour attached to a display object. The engine calls the hooks on the main thread:
// onCreated when the component is added, onFirstFrame once before its first frame with its
// object active (a component on a hidden object waits until the object is first shown),
// onFrame every frame in creation order, onAppPause and onAppQuit for application life.
class Component {
public:
    virtual ~Component() = default;

    virtual void onCreated() {}
    virtual void onFirstFrame() {}
    virtual void onFrame() {}
    virtual void onAppPause(bool isPause) { (void)isPause; }
    virtual void onAppQuit() {}

    GameObject* gameObject() const { return m_GameObject; }

private:
    friend class GameObject;
    GameObject* m_GameObject = nullptr;
};

}  // namespace engine
