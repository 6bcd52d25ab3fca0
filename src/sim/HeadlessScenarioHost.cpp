/*
 * Builds the game scene on the headless engine, calling resetStatics first because statics outlive
 * a scene.
 */
#include "sim/HeadlessScenarioHost.h"

#include "game/GameScene.h"

HeadlessScenarioHost::HeadlessScenarioHost()
    : m_Platform(m_TemporaryFolder.path()), m_Engine(m_Backend, m_Platform) {}

void HeadlessScenarioHost::startGame() {
    GameScene::resetStatics();
    GameScene::build(m_Engine, adSettings());
}
