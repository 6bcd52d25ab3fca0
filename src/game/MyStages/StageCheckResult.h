#pragma once

#include <cstdint>
#include <string>

// What a check of a stage found: the bot played it on `seeds` seeds and cleared it on
// `cleared` of them, with the median and the slowest of the clears in play time.
struct StageCheckResult {
    enum class Verdict : int32_t {
        UNCHECKED = 0,
        CLEARABLE = 1,       // cleared on every seed
        NO_BREAKABLE = 2,    // nothing to clear: no block but unbreakable ones
        NOT_CLEARED = 3,     // the bot gave up on at least one seed
    };
    // The most seeds a check plays and the fewest a code asks for.
    static constexpr int MAX_SEEDS = 16;
    static constexpr int MIN_SEEDS = 5;
    // The play time a seed gets before the bot gives up.
    static constexpr int32_t GIVE_UP_FRAMES = 10 * 60 * 60;

    Verdict verdict = Verdict::UNCHECKED;
    int32_t seeds = 0;
    int32_t cleared = 0;
    int32_t medianFrames = 0;   // of the seeds cleared; 0 when none
    int32_t slowestFrames = 0;  // of the seeds cleared; 0 when none
    // The FNV-1a hash of the grid checked, so an edit after the check is seen.
    uint32_t gridHash = 0;

    bool checked() const { return verdict != Verdict::UNCHECKED; }
    // The result as the player reads it: "Cleared on 5 of 5 seeds: median 1:42, slowest
    // 3:05", "No breakable block: add a coloured block", "The bot cannot clear it: cleared
    // on 2 of 5 seeds (median 4:10); open a way to the blocks it misses".
    std::string explain() const;
    // A time of play as "m:ss".
    static std::string formatFrames(int32_t frames);

    // The record's line in the stage's record file, and back; false for a line the game did
    // not write (a value out of range).
    std::string format() const;
    static bool parse(const std::string& line, StageCheckResult& into);
};
