#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "game/GameControllerScript.h"
#include "sim/HeadlessScenarioHost.h"
#include "sim/ScenarioRunner.h"

// A started game on the headless backend, with the scenario runner at hand for scripts.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override { startGame(); }

    void startGame(int width = 1080, int height = 2400);
    // Runs script lines; fails the test on a script error or a failed expectation.
    void script(const std::string& lines);
    void frames(long count) { m_Runner->stepFrames(count); }

    GC& gc() { return *GC::m_GameController; }
    engine::Engine& engine() { return m_Host->engine(); }

    std::unique_ptr<HeadlessScenarioHost> m_Host;
    std::ostringstream m_Out;
    std::ostringstream m_Err;
    std::unique_ptr<ScenarioRunner> m_Runner;
};
