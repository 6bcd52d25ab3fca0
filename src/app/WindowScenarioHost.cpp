/*
 * Starts afresh: static state is reset before the scene is built.
 */
#include "WindowScenarioHost.h"

#include "game/GameScene.h"

void WindowScenarioHost::startGame() {
    GameScene::resetStatics();
    GameScene::build(m_Engine, adSettings());
}
