// Shared by the stage tests: the shipped designs as grids of cell codes.
#pragma once

#include "brickstorm/StageData.h"

#include <cstring>
#include <string>
#include <vector>

struct StageGrid {
    int rows = 0;
    int columns = 0;
    std::vector<int> cells;

    int at(int r, int c) const { return cells[static_cast<std::size_t>(r * columns + c)]; }
};

inline StageGrid parseGrid(const char* text, int rows, int columns) {
    StageGrid g{rows, columns, {}};
    if (text == nullptr || std::strlen(text) != static_cast<std::size_t>(rows * columns)) return g;
    for (int i = 0; i < rows * columns; ++i) g.cells.push_back(StageData::cellCode(text[i]));
    return g;
}

inline StageGrid designGrid(StageData::Set set, int design) {
    return parseGrid(StageData::designText(set, design), StageData::rows(set), StageData::columns(set));
}

inline StageGrid mainMenuGrid() { return parseGrid(StageData::mainMenuText(), 50, 45); }

inline const char* setName(StageData::Set set) {
    switch (set) {
    case StageData::Set::NORMAL: return "normal";
    case StageData::Set::EASY: return "easy";
    case StageData::Set::HARD: return "hard";
    case StageData::Set::MORE_BRICKS: return "more_bricks";
    }
    return "?";
}

inline constexpr StageData::Set ALL_SETS[] = {StageData::Set::NORMAL, StageData::Set::EASY, StageData::Set::HARD,
                                              StageData::Set::MORE_BRICKS};

// Codes 0 and 20 leave a cell empty, 11 is unbreakable, everything else breaks.
inline bool isBreakableCode(int code) { return code != 0 && code != 20 && code != 11; }
// Code 21 breaks but is not needed to clear the stage.
inline bool countsForClear(int code) { return isBreakableCode(code) && code != 21; }
