#include "sim/HeadlessScenarioHost.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "game/GameScene.h"

namespace {
std::string makeTemporaryFolder() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "brickstorm-XXXXXX").string();
    if (error) pattern = "/tmp/brickstorm-XXXXXX";
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}
}  // namespace

HeadlessScenarioHost::HeadlessScenarioHost()
    : m_TemporaryFolder(makeTemporaryFolder()), m_Platform(m_TemporaryFolder), m_Engine(m_Backend, m_Platform) {}

HeadlessScenarioHost::~HeadlessScenarioHost() {
    if (m_TemporaryFolder.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(m_TemporaryFolder, ignored);
}

void HeadlessScenarioHost::startGame() {
    GameScene::resetStatics();
    GameScene::build(m_Engine, adSettings());
}
