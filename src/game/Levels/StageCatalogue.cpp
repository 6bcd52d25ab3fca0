/*
 * Turns stage numbers into designs and answers cell queries from grids that are filled on first
 * use. A query goes through parsed(), which picks the set's storage, parses the text once and sets
 * a flag; the main menu grid has its own flag.
 */
#include "game/Levels/StageCatalogue.h"

#include "brickstorm/Catalogue.h"

namespace {

constexpr int SMALL_CELLS = 50 * 45;
constexpr int LARGE_CELLS = 100 * 91;

int8_t g_SmallGrids[3][StageCatalogue::DESIGN_COUNT][SMALL_CELLS];
int8_t g_LargeGrids[StageCatalogue::DESIGN_COUNT][LARGE_CELLS];
int8_t g_MainMenuGrid[SMALL_CELLS];
bool g_Parsed[4][StageCatalogue::DESIGN_COUNT];
bool g_MainMenuParsed = false;

// The text must hold at least `cells` characters, row after row with no separators.
void parseInto(const char* text, int8_t* out, int cells) {
    for (int k = 0; k < cells; ++k) out[k] = static_cast<int8_t>(StageData::cellCode(text[k]));
}

}  // namespace

int StageCatalogue::designForStage(int _stage) {
    if (_stage < 0 || _stage >= DESIGN_COUNT) return 0;
    return Catalogue::DESIGN_OF_STAGE[_stage];
}

const int8_t* StageCatalogue::parsed(StageData::Set set, int design) {
    const int s = static_cast<int>(set);
    const bool large = set == StageData::Set::MORE_BRICKS;
    // Sets other than MORE_BRICKS index g_SmallGrids by their enum value, which must be 0 to 2.
    int8_t* grid = large ? g_LargeGrids[design] : g_SmallGrids[s][design];
    if (!g_Parsed[s][design]) {
        parseInto(StageData::designText(set, design), grid, large ? LARGE_CELLS : SMALL_CELLS);
        g_Parsed[s][design] = true;
    }
    return grid;
}

int StageCatalogue::cell(StageData::Set set, int design, int row, int column) {
    // Row 2, column 3 of a 45-column set is entry 2 * 45 + 3 = 93.
    return parsed(set, design)[row * StageData::columns(set) + column];
}

int StageCatalogue::mainMenuCell(int row, int column) {
    if (!g_MainMenuParsed) {
        parseInto(StageData::mainMenuText(), g_MainMenuGrid, SMALL_CELLS);
        g_MainMenuParsed = true;
    }
    return g_MainMenuGrid[row * 45 + column];
}
