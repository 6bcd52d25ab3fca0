#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/MyStages/StageCheckResult.h"
#include "game/MyStages/StageGrid.h"
#include "sim/BotRun.h"

// Plays stages with the autoplay bot, one child process a stage, several at a time, and
// reports per stage whether it was cleared, how long it took and how many attempts.
namespace engine {
class OptionTable;
}

struct StageRunOptions {
    // A day at most, so that a mistyped length is not a run that never ends.
    static constexpr double MAX_MINUTES = 24.0 * 60.0;
    std::vector<std::string> sets{"normal", "easy", "hard", "more_bricks"};
    std::string difficulty = "NORMAL";
    unsigned seed = 1;
    int jobs = 1;
    double maxMinutes = 20.0;
    int firstStage = 0;
    int lastStage = 107;
    // --code: a player's stage instead of the sets' stages, played on `seeds` seeds (a check).
    bool hasGrid = false;
    StageGrid grid;
    int seeds = StageCheckResult::MIN_SEEDS;
};


// The options of "stages", filling `options`.
void addStageRunOptions(engine::OptionTable& table, StageRunOptions& options);
// Parses the command line after "stages"; the error is empty on success.
std::string parseStageRunOptions(int argc, char** argv, int first, StageRunOptions& options);
std::vector<StageResult> runStages(const StageRunOptions& options);
// Plays one stage in this process.
StageResult playStage(const std::string& set, int stage, const StageRunOptions& options);
void printStageReport(const std::vector<StageResult>& results);

// A check of the player's grid in `options`: each seed in a process of its own, `options.jobs`
// at a time, playing as TEST does for at most StageCheckResult::GIVE_UP_FRAMES of play;
// `onSeed` hears each seed as it ends, in seed order.
StageCheckResult checkGrid(const StageRunOptions& options,
                           const std::function<void(int seed, const StageResult&)>& onSeed);
// The check's lines: one a seed as it ends, the verdict, and one line of JSON.
void printSeedLine(int seed, const StageResult& result);
void printCheckReport(const StageCheckResult& result);
