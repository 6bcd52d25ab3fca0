#pragma once

#include <string>
#include <vector>

// Plays stages with the autoplay bot, one child process a stage, several at a time, and
// reports per stage whether it was cleared, how long it took and how many attempts.
namespace engine {
class OptionTable;
}

struct StageRunOptions {
    // A day at most, so that a mistyped length is not a run that never ends.
    static constexpr double MAX_MINUTES = 24.0 * 60.0;
    static constexpr int MAX_JOBS = 256;
    // The processor cores this machine has, 1 to MAX_JOBS: the stages are independent.
    static int coreCount();
    std::vector<std::string> sets{"normal", "easy", "hard", "more_bricks"};
    std::string difficulty = "NORMAL";
    unsigned seed = 1;
    int jobs = coreCount();
    double maxMinutes = 20.0;
    // 0-based, as in the stage counters; typed and printed as the game's level numbers 1 to 108.
    int firstStage = 0;
    int lastStage = 107;
};

struct StageResult {
    std::string set;
    int stage = 0;  // 0-based; the tables print the level, stage + 1
    bool cleared = false;
    double seconds = 0.0;  // simulated play time until the clear, or until giving up
    double firstBreakSeconds = -1.0;  // play time from the launch to the first broken block; -1 if none broke
    int attempts = 0;      // games started, the first included
    int mostBalls = 0;
};

// The options of "stages", filling `options`.
void addStageRunOptions(engine::OptionTable& table, StageRunOptions& options);
// Parses the command line after "stages"; the error is empty on success.
std::string parseStageRunOptions(int argc, char** argv, int first, StageRunOptions& options);
std::vector<StageResult> runStages(const StageRunOptions& options);
// Plays one stage in this process.
StageResult playStage(const std::string& set, int stage, const StageRunOptions& options);
void printStageReport(const std::vector<StageResult>& results);
