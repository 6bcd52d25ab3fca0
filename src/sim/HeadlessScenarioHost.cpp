/*
 * Settles where a headless game saves, then builds the game scene on the headless engine.
 */
#include "sim/HeadlessScenarioHost.h"

#include "game/GameScene.h"

HeadlessScenarioHost::HeadlessScenarioHost() : m_Platform(""), m_Engine(m_Backend, m_Platform) {}

std::string HeadlessScenarioHost::dataFolder() {
    if (!m_FolderNamed && m_TemporaryFolder == nullptr) {
        m_TemporaryFolder = std::make_unique<TemporaryFolder>();
        m_Platform.setDataFolder(m_TemporaryFolder->path());
    }
    return m_Platform.dataFolder();
}

void HeadlessScenarioHost::startGame() {
    // Called for its effect: the platform must have its folder before the scene is built on it.
    dataFolder();
    GameScene::resetStatics();
    GameScene::build(m_Engine, adSettings());
}
