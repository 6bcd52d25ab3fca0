#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Screen.h"
#include "sim/ReplayFrame.h"

// A recorded attempt at a stage: the game version that made it, the settings that matter to
// play, the play state at its start (a PlaySnapshot, which holds the random generator's seed
// and position), every frame's input and the state hash after the last frame. The file
// format is in docs/replays.md.
class Replay {
public:
    static constexpr char MAGIC[8] = {'B', 'S', 'T', 'O', 'R', 'M', 'R', 'P'};
    static constexpr uint32_t FORMAT_VERSION = 2;
    // A replay larger than this was not written by the game.
    static constexpr size_t MAX_FILE_BYTES = 64u << 20;

    std::string gameVersion;
    int32_t controlType = 0;
    int32_t dragSensitivity = 200;  // PlayerOptions::g_DragSensitivity
    bool editor = false;
    engine::Screen screen;  // at the start
    std::vector<uint8_t> startState;
    std::vector<ReplayFrame> frames;
    // After the last frame: the application paused and quit with the attempt unfinished.
    std::vector<engine::Engine::AppEvent> trailingEvents;
    uint64_t finalHash = 0;

    std::vector<uint8_t> encode() const;
    // False with `error` for anything that is not a whole replay of this game version.
    static bool decode(const uint8_t* data, size_t size, Replay& replay, std::string& error);

    bool save(const std::string& path, std::string& error) const;
    static bool load(const std::string& path, Replay& replay, std::string& error);
};
