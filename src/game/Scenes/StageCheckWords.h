#pragma once

#include <string>

#include "game/MyStages/StageCheck.h"
#include "game/MyStages/StageCheckResult.h"

// What the screens say about a check, in the game's capitals and on two short lines that read
// at the least text size across a phone: the list under the chosen stage, the editor on its
// card. Built only when what is said changes, never in a frame of painting.
class StageCheckWords {
public:
    // A finished check: "CLEARED ON 5 OF 5 SEEDS" over "MEDIAN 1:42 · SLOWEST 3:05", or why not.
    static void result(const StageCheckResult& check, std::string& first, std::string& second);
    // A stage of the list: its check if it still holds for its grid, else what to do for a code.
    static void stage(const StageCheckResult& check, bool holds, std::string& first, std::string& second);
    // A check under way, or one that cannot run here.
    static void progress(StageCheck::Status status, int seedsDone, int seeds, std::string& first,
                         std::string& second);
};
