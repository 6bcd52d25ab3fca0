/*
 * Turns a check's result into the sentence the player reads and into one line of text, and reads
 * that line back. format and parse share one field order (verdict, seeds, cleared, median,
 * slowest, hash), so a change to one needs the same change in the other. parse fills `into` only
 * after its tests have passed, so a refused line leaves it as it was.
 */
#include "game/MyStages/StageCheckResult.h"

#include <cstdio>
#include <cstring>

std::string StageCheckResult::formatFrames(int32_t frames) {
    // 60 frames count as a second and part seconds are dropped: 6120 frames give 102 seconds,
    // "1:42", and so do 6179.
    const int32_t seconds = frames / 60;
    char text[32];
    std::snprintf(text, sizeof(text), "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

std::string StageCheckResult::explain() const {
    const std::string tally = "cleared on " + std::to_string(cleared) + " of " + std::to_string(seeds) + " seeds";
    switch (verdict) {
        case Verdict::UNCHECKED: return "Not checked yet";
        case Verdict::NO_BREAKABLE: return "No breakable block: add a coloured block";
        case Verdict::CLEARABLE:
            return "Cleared on " + std::to_string(cleared) + " of " + std::to_string(seeds) + " seeds: median " +
                   formatFrames(medianFrames) + ", slowest " + formatFrames(slowestFrames);
        case Verdict::NOT_CLEARED:
            return "The bot cannot clear it: " + tally +
                   (cleared > 0 ? " (median " + formatFrames(medianFrames) + ")" : "") +
                   "; open a way to the blocks it misses";
    }
    return "";
}

std::string StageCheckResult::format() const {
    char line[128];
    std::snprintf(line, sizeof(line), "CHECK %d %d %d %d %d %u", static_cast<int>(verdict), seeds, cleared,
                  medianFrames, slowestFrames, gridHash);
    return line;
}

bool StageCheckResult::parse(const std::string& line, StageCheckResult& into) {
    int verdict = 0;
    int seeds = 0;
    int cleared = 0;
    int median = 0;
    int slowest = 0;
    unsigned hash = 0;
    int consumed = 0;
    // %n is not counted in the 6; it stores how many characters were read, and comparing that with
    // the line's size refuses text after the hash.
    if (std::sscanf(line.c_str(), "CHECK %d %d %d %d %d %u%n", &verdict, &seeds, &cleared, &median, &slowest, &hash,
                    &consumed) != 6 ||
        static_cast<size_t>(consumed) != line.size()) {
        return false;
    }
    const bool inRange = verdict >= 0 && verdict <= 3 && seeds >= 0 && seeds <= MAX_SEEDS && cleared >= 0 &&
                         cleared <= seeds && median >= 0 && median <= GIVE_UP_FRAMES && slowest >= median &&
                         slowest <= GIVE_UP_FRAMES;
    // A stage the bot cleared everywhere is CLEARABLE and nothing else is.
    const bool consistent = verdict != static_cast<int>(Verdict::CLEARABLE)
                                ? verdict != static_cast<int>(Verdict::NOT_CLEARED) || cleared < seeds
                                : seeds >= MIN_SEEDS && cleared == seeds;
    // 5 cleared of 5 passes as CLEARABLE, while 4 of 4 and 4 of 5 do not. The range test also has
    // to precede the cast to Verdict.
    if (!inRange || !consistent) return false;
    into.verdict = static_cast<Verdict>(verdict);
    into.seeds = seeds;
    into.cleared = cleared;
    into.medianFrames = median;
    into.slowestFrames = slowest;
    into.gridHash = hash;
    return true;
}
