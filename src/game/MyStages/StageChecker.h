#pragma once

#include "game/MyStages/StageCheckResult.h"
#include "game/MyStages/StageGrid.h"

// What plays a stage with the autoplay bot for a check. The bot and the headless game it plays
// belong to the programs, not to the game, so each program hands the game one of these: the
// window's runs the check beside the game on a worker thread, the simulator's the same. The
// game calls every function on its main thread.
class StageChecker {
public:
    virtual ~StageChecker() = default;

    // Starts playing `grid` on `seeds` seeds (1 to StageCheckResult::MAX_SEEDS), dropping a
    // check under way.
    virtual void start(const StageGrid& grid, int seeds) = 0;
    // Once a frame while a check runs: a checker without threads plays a slice here.
    virtual void advance() {}
    virtual bool finished() const = 0;
    // Seeds played to the end so far.
    virtual int seedsDone() const = 0;
    // Once finished: what the seeds gave (verdict CLEARABLE or NOT_CLEARED; UNCHECKED when
    // the check could not be run, with the reason in the log).
    virtual StageCheckResult result() const = 0;
    virtual void cancel() = 0;
};
