#pragma once

#include <cstdint>
#include <string>

#include "ads/SimulationSettings.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/WallTime.h"
#include "game/GameScene.h"

namespace engine {
class Engine;
}

// What a scenario needs of the program that runs it: the engine, a way to start the game,
// and the device's pointer, keys, data folder, editor switch, wall clock and advertising network.
class ScenarioHost {
public:
    virtual ~ScenarioHost() = default;

    virtual engine::Engine& engine() = 0;
    // Builds the scene; the next frame runs the start-up.
    virtual void startGame() = 0;

    virtual void pointerDown(engine::Vec2 pixel) = 0;
    virtual void pointerMove(engine::Vec2 pixel) = 0;
    virtual void pointerUp() = 0;
    virtual void secondaryDown() = 0;
    virtual void escapeDown() = 0;
    // Whether a press or release is queued that the game has not taken yet (it takes one a frame).
    virtual bool pointerWaiting() const = 0;
    // A key or controller button goes down or up; each change is a frame of its own.
    virtual void keyDown(engine::Key key) = 0;
    virtual void keyUp(engine::Key key) = 0;

    virtual void setDataFolder(const std::string& folder) = 0;
    virtual void setEditor(bool editor) = 0;
    virtual void setWallTime(engine::WallTime time) = 0;
    virtual engine::WallTime wallTime() const = 0;

    // What the simulated ad network is made with when the game starts.
    ads::SimulationSettings& adSettings() { return m_AdSettings; }
    // The running game's ad network; null before the game starts.
    ads::SimulatedAdNetwork* adNetwork() { return GameScene::simulatedAdNetwork(); }

private:
    ads::SimulationSettings m_AdSettings;
};
