#pragma once

#include <memory>

#include "engine/Engine.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlPlatform.h"
#include "sim/ScenarioHost.h"
#include "sim/TemporaryFolder.h"

// Runs a scenario in the real window: the script's input goes into the window's event queue
// and its frames are drawn and paced like any other. Unless a folder is named (`folderNamed`:
// by --data-dir) or the script names one before it starts the game, the game plays on a
// fresh temporary folder, never on the player's saves; it is made then and removed with the
// host, so the host outlives the game's last save.
class WindowScenarioHost : public ScenarioHost {
public:
    WindowScenarioHost(engine::Engine& engine, engine::SdlBackend& backend, engine::SdlPlatform& platform,
                       bool folderNamed)
        : m_Engine(engine), m_Backend(backend), m_Platform(platform), m_FolderNamed(folderNamed) {}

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

    void setDataFolder(const std::string& folder) override {
        m_Platform.setDataFolder(folder);
        m_FolderNamed = true;
    }
    void setEditor(bool editor) override { m_Platform.setEditor(editor); }
    void setWallTime(engine::WallTime time) override { m_Platform.setWallTime(time); }
    engine::WallTime wallTime() const override { return m_Platform.wallTime(); }

private:
    engine::Engine& m_Engine;
    engine::SdlBackend& m_Backend;
    engine::SdlPlatform& m_Platform;
    bool m_FolderNamed;
    std::unique_ptr<TemporaryFolder> m_TemporaryFolder;
};
