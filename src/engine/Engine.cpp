/*
 * Runs each frame in a fixed order and passes application events on to the components. The
 * constructor claims the single engine slot and the destructor frees it. The input hook runs after
 * the backend has filled the input and before clicks and components read it.
 */
#include "engine/Engine.h"

#include <cassert>
#include <stdexcept>

namespace engine {

Engine* Engine::s_Current = nullptr;

Engine::Engine(Backend& backend, Platform& platform) : m_Backend(backend), m_Platform(platform) {
    // Thrown before the slot is written, so the engine already there stays current.
    if (s_Current != nullptr) throw std::logic_error("only one engine may exist at a time");
    s_Current = this;
}

Engine::~Engine() { s_Current = nullptr; }

bool Engine::exists() { return s_Current != nullptr; }

void Engine::step() {
    m_Input.beginFrame();
    m_Backend.beginFrame(*this);
    if (m_InputHook) m_InputHook(m_Input);
    for (auto& hook : m_BetweenFrames) hook();
    m_Scene.runFirstFrameHooks();
    m_InsideFrameStep = true;
    m_Ui.dispatch(m_Input);
    const std::vector<Component*>& components = m_Scene.frameComponents();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i];
        // Tested just before the call, so an object hidden by an earlier component is skipped in
        // this same frame.
        if (!component->gameObject()->activeInHierarchy()) continue;
        if (m_ComponentProbe) m_ComponentProbe(component, true);
        component->onFrame();
        if (m_ComponentProbe) m_ComponentProbe(component, false);
    }
    m_InsideFrameStep = false;
    m_Backend.endFrame(*this);
}

void Engine::pauseApp(bool isPause) {
    if (m_AppEventHook) m_AppEventHook(isPause ? AppEvent::PAUSE : AppEvent::RESUME);
    for (Component* component : m_Scene.components()) component->onAppPause(isPause);
}

void Engine::quitApp() {
    if (m_AppEventHook) m_AppEventHook(AppEvent::QUIT);
    for (Component* component : m_Scene.components()) component->onAppQuit();
}

}  // namespace engine
