#pragma once

#include <memory>

#include "engine/Engine.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/HeadlessPlatform.h"
#include "sim/ScenarioHost.h"
#include "sim/TemporaryFolder.h"

// Runs scenarios on the headless backend: the simulator's and the tests' host.
class HeadlessScenarioHost : public ScenarioHost {
public:
    // Unless a folder is named before the game starts, it plays on a fresh temporary folder
    // of its own, made then and removed again at the end, so runs never share or leave save
    // files. startGame() throws std::runtime_error when that folder can't be made.
    HeadlessScenarioHost();

    engine::Engine& engine() override { return m_Engine; }
    void startGame() override;
    // The folder the game saves in: the one named, or the temporary one, made now if need be.
    std::string dataFolder();

    void pointerDown(engine::Vec2 pixel) override { m_Backend.pointerDown(pixel); }
    void pointerMove(engine::Vec2 pixel) override { m_Backend.pointerMove(pixel); }
    void pointerUp() override { m_Backend.pointerUp(); }
    void secondaryDown() override { m_Backend.secondaryDown(); }
    void escapeDown() override { m_Backend.escapeDown(); }
    bool pointerWaiting() const override { return m_Backend.pointerWaiting(); }
    void keyDown(engine::Key key) override { m_Backend.keyDown(key); }
    void keyUp(engine::Key key) override { m_Backend.keyUp(key); }

    void setDataFolder(const std::string& folder) override {
        m_Platform.setDataFolder(folder);
        m_FolderNamed = true;
    }
    void setEditor(bool editor) override { m_Platform.setEditor(editor); }
    void setWallTime(engine::WallTime time) override { m_Platform.setWallTime(time); }
    engine::WallTime wallTime() const override { return m_Platform.wallTime(); }

    engine::HeadlessBackend& backend() { return m_Backend; }
    engine::HeadlessPlatform& platform() { return m_Platform; }

private:
    std::unique_ptr<TemporaryFolder> m_TemporaryFolder;
    bool m_FolderNamed = false;
    engine::HeadlessBackend m_Backend;
    engine::HeadlessPlatform m_Platform;
    engine::Engine m_Engine;
};
