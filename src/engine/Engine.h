#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/UiSystem.h"

namespace engine {

// Polls the device and presents frames. One per platform: headless, a desktop window, a
// browser page.
class Backend {
public:
    virtual ~Backend() = default;
    // Reads input into engine.input() and advances engine.time() to this frame.
    virtual void beginFrame(class Engine& engine) = 0;
    // Draws the scene and paces the loop.
    virtual void endFrame(class Engine& engine) = 0;
};

// The small engine: owns the scene and the services the game reads, and runs the frame.
// One engine exists at a time; the game reaches it through Engine::get().
class Engine {
public:
    Engine(Backend& backend, Platform& platform);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& get();
    static bool exists();

    // One frame: input, notifications queued between frames, first-frame hooks, clicks,
    // every component's onFrame in creation order, drawing.
    void step();
    void pauseApp(bool isPause);
    void quitApp();

    // Work that must run on the main thread between two frames, never inside the frame
    // step: the advertising notifications.
    void addBetweenFramesHook(std::function<void()> hook) { m_BetweenFrames.push_back(std::move(hook)); }

    Scene& scene() { return m_Scene; }
    Time& time() { return m_Time; }
    Input& input() { return m_Input; }
    Screen& screen() { return m_Screen; }
    Camera& mainCamera() { return m_Camera; }
    Random& random() { return m_Random; }
    Log& log() { return m_Log; }
    UiSystem& ui() { return m_Ui; }
    Platform& platform() { return m_Platform; }
    Backend& backend() { return m_Backend; }

    void setAudioOutput(AudioOutput* output) { m_AudioOutput = output; }
    AudioOutput* audioOutput() const { return m_AudioOutput; }

    bool insideFrameStep() const { return m_InsideFrameStep; }

    // Called in step() once the backend has filled this frame's input, before anything reads
    // it: a recorder copies it, a replay puts the recorded frame in its place. One at a time;
    // an empty function switches it off.
    using InputHook = std::function<void(Input& input)>;
    void setInputHook(InputHook hook) { m_InputHook = std::move(hook); }

    // Told of every application pause, resume and quit before the components are.
    enum class AppEvent { PAUSE, RESUME, QUIT };
    using AppEventHook = std::function<void(AppEvent event)>;
    void setAppEventHook(AppEventHook hook) { m_AppEventHook = std::move(hook); }

    // Called just before (begin) and just after each component's onFrame in step(), so a
    // tool can attribute what happens inside the frame to the component doing it. An empty
    // function switches it off.
    using ComponentProbe = std::function<void(Component*, bool begin)>;
    void setComponentProbe(ComponentProbe probe) { m_ComponentProbe = std::move(probe); }

private:
    Backend& m_Backend;
    Platform& m_Platform;
    Scene m_Scene;
    Time m_Time;
    Input m_Input;
    Screen m_Screen;
    Camera m_Camera{m_Screen};
    Random m_Random;
    Log m_Log;
    UiSystem m_Ui{m_Scene, m_Screen};
    AudioOutput* m_AudioOutput = nullptr;
    std::vector<std::function<void()>> m_BetweenFrames;
    bool m_InsideFrameStep = false;
    ComponentProbe m_ComponentProbe;
    InputHook m_InputHook;
    AppEventHook m_AppEventHook;
};

}  // namespace engine
