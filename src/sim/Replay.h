#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Screen.h"
#include "game/MyStages/StageGrid.h"
#include "sim/ReplayFrame.h"

// A recorded attempt at a stage: the game version that made it, the settings that matter to
// play, the play state at its start (a PlaySnapshot, which holds the random generator's seed
// and position), every frame's input and the state hash after the last frame. The file
// format is in docs/replays.md.
class Replay {
public:
    static constexpr char MAGIC[8] = {'B', 'S', 'T', 'O', 'R', 'M', 'R', 'P'};
    static constexpr uint32_t FORMAT_VERSION = 2;
    // 3: a replay of a player's own stage, which carries the grid it was played on after its
    // start state. Every other replay is written as version 2, and both are read.
    static constexpr uint32_t FORMAT_VERSION_WITH_GRID = 3;
    // An attempt is recorded for an hour at most; a longer one keeps its first hour. Every
    // frame is held in memory while it plays, so this is also what a replay can cost.
    static constexpr uint32_t MAX_FRAMES = 60 * 60 * 60;
    // The most one frame takes as the game writes it: four application events, a screen, the
    // buttons, the keys, the pointer and the end of the frame.
    static constexpr size_t MAX_FRAME_BYTES = 4 * 3 + 30 + 3 + 10 + 10 + 1;
    // A replay larger than this was not written by the game: the header, a start state with
    // room to spare, and the most frames at their largest.
    static constexpr size_t MAX_FILE_BYTES = (size_t{1} << 20) + size_t{MAX_FRAMES} * MAX_FRAME_BYTES;

    std::string gameVersion;
    int32_t controlType = 0;
    int32_t dragSensitivity = 200;  // PlayerOptions::g_DragSensitivity
    bool editor = false;
    engine::Screen screen;  // at the start
    std::vector<uint8_t> startState;
    // A player's own stage: the grid it was played on.
    bool hasGrid = false;
    StageGrid grid;
    std::vector<ReplayFrame> frames;
    // After the last frame: the application paused and quit with the attempt unfinished.
    std::vector<engine::Engine::AppEvent> trailingEvents;
    uint64_t finalHash = 0;

    std::vector<uint8_t> encode() const;
    // False with `error` for anything that is not a whole replay of this game version.
    static bool decode(const uint8_t* data, size_t size, Replay& replay, std::string& error);

    // "" when a replay may be written to `path`: a regular file or a new name. Anything else
    // (a folder, a link, a pipe, a device) would be replaced by the file, so it is refused.
    static std::string checkRecordPath(const std::string& path);
    // Whether the screen is one play can give: the header's sides as --window takes them,
    // a later one's as a window can be made, the safe area on it, a density of the screen.
    static bool usableScreen(const engine::Screen& screen, int minSide);

    bool save(const std::string& path, std::string& error) const;
    static bool load(const std::string& path, Replay& replay, std::string& error);
};
