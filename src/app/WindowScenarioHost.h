/*
 * Adapts the scenario interface to an SDL window. Input calls are queued on the backend, while the
 * data folder, editor flag and wall clock go to the platform; startGame() builds the game into the
 * same engine that engine() hands out. The class keeps no state of its own beyond its references.
 */
#pragma once

#include "engine/Engine.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlPlatform.h"
#include "sim/ScenarioHost.h"

// Runs a scenario in the real window: the script's input goes into the window's event queue
// and its frames are drawn and paced like any other.
class WindowScenarioHost : public ScenarioHost {
public:
    WindowScenarioHost(engine::Engine& engine, engine::SdlBackend& backend, engine::SdlPlatform& platform)
        : m_Engine(engine), m_Backend(backend), m_Platform(platform) {}

    engine::Engine& engine() override { return m_Engine; }
    void startGame() override;

    void pointerDown(engine::Vec2 pixel) override { m_Backend.queuePointerDown(pixel); }
    void pointerMove(engine::Vec2 pixel) override { m_Backend.queuePointerMove(pixel); }
    void pointerUp() override { m_Backend.queuePointerUp(); }
    void secondaryDown() override { m_Backend.queueSecondaryDown(); }
    void escapeDown() override { m_Backend.queueEscapeDown(); }
    // Asks the backend, which owns the queue, so no second record of pending input can drift from
    // it.
    bool pointerWaiting() const override { return m_Backend.pointerWaiting(); }
    void keyDown(engine::Key key) override { m_Backend.queueKeyDown(key); }
    void keyUp(engine::Key key) override { m_Backend.queueKeyUp(key); }

    void setDataFolder(const std::string& folder) override { m_Platform.setDataFolder(folder); }
    void setEditor(bool editor) override { m_Platform.setEditor(editor); }
    void setWallTime(engine::WallTime time) override { m_Platform.setWallTime(time); }
    engine::WallTime wallTime() const override { return m_Platform.wallTime(); }

private:
    // Held by reference and not owned: the engine, backend and platform must all outlive this
    // host.
    engine::Engine& m_Engine;
    engine::SdlBackend& m_Backend;
    engine::SdlPlatform& m_Platform;
};
