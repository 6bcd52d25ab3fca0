#pragma once

#include <cstdint>
#include <string>

#include "engine/Math.h"

namespace engine {
class Engine;
}

// What a scenario needs of the program that runs it: the engine, a way to start the game,
// and the device's pointer, data folder, editor switch and wall clock.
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

    virtual void setDataFolder(const std::string& folder) = 0;
    virtual void setEditor(bool editor) = 0;
    virtual void setUnixTime(int64_t seconds) = 0;
    virtual int64_t unixTime() const = 0;
};
