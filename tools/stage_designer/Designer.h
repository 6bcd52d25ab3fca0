// Builds every stage design of the game from a fixed seed.
#pragma once

#include "Grid.h"

#include <string>
#include <vector>

namespace Designer {

enum class SetId { NORMAL, EASY, HARD, MORE_BRICKS };

inline constexpr SetId ALL_SETS[4] = {SetId::NORMAL, SetId::EASY, SetId::HARD, SetId::MORE_BRICKS};

const char* folderName(SetId set);

// All 108 designs of a set, indexed by design number.
std::vector<Grid> designSet(SetId set);

Grid mainMenu();

// One legend character per cell, one newline-terminated line per row.
std::string toText(const Grid& grid);

// What the designer knows about a finished design, for its summary.
struct Summary {
    std::string recipe;
    int breakable = 0;
    int unbreakable = 0;
    int repairs = 0;  // openings the reachability pass had to cut
};
const std::vector<Summary>& lastSummaries(SetId set);

}  // namespace Designer
