/*
 * Starts a scenario's game: the data folder is settled first, then old statics are reset and the
 * scene built.
 */
#include "WindowScenarioHost.h"

#include "game/GameScene.h"

void WindowScenarioHost::startGame() {
    if (!m_FolderNamed && m_TemporaryFolder == nullptr) {
        m_TemporaryFolder = std::make_unique<TemporaryFolder>();
        m_Platform.setDataFolder(m_TemporaryFolder->path());
    }
    GameScene::resetStatics();
    GameScene::build(m_Engine, adSettings());
}
