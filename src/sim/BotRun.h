#pragma once

#include <functional>
#include <string>

#include "game/GameControllerScript.h"
#include "game/MyStages/StageGrid.h"

// One game played by the autoplay bot on the headless backend, in this process: the stage
// runs and the checks play each game this way, in a process (or, in the page, a worker) of
// its own, since the game keeps its state in statics.
struct StageResult {
    std::string set;
    int stage = 0;
    bool cleared = false;
    double seconds = 0.0;  // simulated play time until the clear, or until giving up
    double firstBreakSeconds = -1.0;  // play time from the launch to the first broken block; -1 if none broke
    int attempts = 0;      // games started, the first included
    int mostBalls = 0;
};

enum class AfterFrame { GO_ON, CLEARED, LOST };

// Plays with the bot what the script lines `setup` and then `prepare` start, until `judge`
// finds the stage cleared or `maxFrames` of play have gone; after a loss `retry` starts the
// next attempt.
StageResult playWithBot(const std::string& setup, const std::function<void(GC&)>& prepare, long maxFrames,
                        const std::function<AfterFrame(const GC&)>& judge, const std::function<void(GC&)>& retry);

// A player's grid played as TEST plays it, at the normal difficulty, on one seed.
StageResult playGrid(const StageGrid& grid, unsigned seed, int maxFrames);
