#include "game/Levels/StageCatalogue.h"

namespace {

// The order in which the designs are played: easy ones first, a few showpieces moved up.
const int CATALOGUE[StageCatalogue::DESIGN_COUNT] = {
    0,  1,  3,  58, 2,  4,  5,  6,  7,  60, 8,  9,   22, 10, 11, 12, 59, 13, 14, 15, 49, 16, 28, 64,
    17, 18, 68, 19, 20, 21, 23, 24, 53, 26, 27, 29,  30, 31, 32, 35, 33, 34, 37, 38, 39, 36, 40, 41,
    42, 66, 43, 44, 45, 46, 67, 47, 48, 65, 50, 51,  52, 54, 56, 57, 61, 62, 63, 55, 70, 71, 72, 73,
    74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85,  86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97,
    98, 25, 69, 99, 100, 101, 102, 103, 104, 105, 106, 107,
};

constexpr int SMALL_CELLS = 50 * 45;
constexpr int LARGE_CELLS = 100 * 91;

int8_t g_SmallGrids[3][StageCatalogue::DESIGN_COUNT][SMALL_CELLS];
int8_t g_LargeGrids[StageCatalogue::DESIGN_COUNT][LARGE_CELLS];
int8_t g_MainMenuGrid[SMALL_CELLS];
bool g_Parsed[4][StageCatalogue::DESIGN_COUNT];
bool g_MainMenuParsed = false;

void parseInto(const char* text, int8_t* out, int cells) {
    for (int k = 0; k < cells; ++k) out[k] = static_cast<int8_t>(StageData::cellCode(text[k]));
}

}  // namespace

int StageCatalogue::designForStage(int _stage) {
    if (_stage < 0 || _stage >= DESIGN_COUNT) return 0;
    return CATALOGUE[_stage];
}

const int8_t* StageCatalogue::parsed(StageData::Set set, int design) {
    const int s = static_cast<int>(set);
    const bool large = set == StageData::Set::MORE_BRICKS;
    int8_t* grid = large ? g_LargeGrids[design] : g_SmallGrids[s][design];
    if (!g_Parsed[s][design]) {
        parseInto(StageData::designText(set, design), grid, large ? LARGE_CELLS : SMALL_CELLS);
        g_Parsed[s][design] = true;
    }
    return grid;
}

int StageCatalogue::cell(StageData::Set set, int design, int row, int column) {
    return parsed(set, design)[row * StageData::columns(set) + column];
}

int StageCatalogue::mainMenuCell(int row, int column) {
    if (!g_MainMenuParsed) {
        parseInto(StageData::mainMenuText(), g_MainMenuGrid, SMALL_CELLS);
        g_MainMenuParsed = true;
    }
    return g_MainMenuGrid[row * 45 + column];
}
