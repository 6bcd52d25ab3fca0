#pragma once

#include <cstdint>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Screen.h"

// One frame of a replay: what happened to the application before it (a pause, a resume, a
// quit), the screen if it changed, and the frame's input exactly as the game read it. Fixed
// size, so rings of frames can be made once and filled in the frame step.
struct ReplayFrame {
    static constexpr int MAX_APP_EVENTS = 4;

    engine::Input input;
    engine::Engine::AppEvent appEvents[MAX_APP_EVENTS] = {};
    uint8_t appEventCount = 0;
    bool screenChanged = false;
    engine::Screen screen;
};
