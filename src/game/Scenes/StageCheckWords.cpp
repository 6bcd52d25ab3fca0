/*
 * Turns the state or result of a stage check into two short lines of text, returned through the
 * two string references. Each path sets both strings, so callers may pass them in with anything
 * inside.
 */
#include "game/Scenes/StageCheckWords.h"

#include <cstdio>

namespace {

using Verdict = StageCheckResult::Verdict;

std::string clearedOn(const char* lead, int cleared, int seeds) {
    // The longest lead with two int values of 11 characters each comes to 48 characters, so the
    // line fits.
    char line[64];
    std::snprintf(line, sizeof line, "%s %d OF %d SEEDS", lead, cleared, seeds);
    return line;
}

}  // namespace

void StageCheckWords::result(const StageCheckResult& check, std::string& first, std::string& second) {
    switch (check.verdict) {
        case Verdict::CLEARABLE:
            first = clearedOn("CLEARED ON", check.cleared, check.seeds);
            // The two escaped bytes are the middle dot in UTF-8, written out so the text doesn't
            // depend on the encoding of the source.
            second = "MEDIAN " + StageCheckResult::formatFrames(check.medianFrames) + " \xC2\xB7 SLOWEST " +
                     StageCheckResult::formatFrames(check.slowestFrames);
            return;
        case Verdict::NO_BREAKABLE:
            first = "NO BREAKABLE BLOCK";
            second = "ADD A COLOURED BLOCK";
            return;
        case Verdict::NOT_CLEARED:
            first = clearedOn("THE BOT CLEARED", check.cleared, check.seeds);
            second = "OPEN A WAY TO ITS BLOCKS";
            return;
        // Leaves the switch for the words below it, as a verdict outside the enumeration does.
        case Verdict::UNCHECKED: break;
    }
    first = "THE CHECK COULD NOT RUN";
    second = "TRY CHECK AGAIN";
}

void StageCheckWords::stage(const StageCheckResult& check, bool holds, std::string& first, std::string& second) {
    // Asked before holds, which says nothing about a stage that has no check yet.
    if (!check.checked()) {
        first = "NOT CHECKED YET";
        second = "CHECK IT TO GET ITS CODE";
    } else if (!holds) {
        first = "EDITED SINCE ITS CHECK";
        second = "CHECK AGAIN TO GET ITS CODE";
    } else {
        result(check, first, second);
    }
}

void StageCheckWords::progress(StageCheck::Status status, int seedsDone, int seeds, std::string& first,
                               std::string& second) {
    // Every other status gets the counting line.
    if (status == StageCheck::Status::UNAVAILABLE) {
        first = "NO CHECK CAN RUN HERE";
        second = "THE BOT CANNOT PLAY HERE";
        return;
    }
    char line[64];
    std::snprintf(line, sizeof line, "CHECKING: %d OF %d SEEDS", seedsDone, seeds);
    first = line;
    second = "THE BOT IS PLAYING IT";
}
