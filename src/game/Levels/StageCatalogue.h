#pragma once

#include <cstdint>

#include "brickstorm/StageData.h"

// Which design each stage number plays, and the designs as grids of cell codes. A design is
// parsed from its legend text the first time it is asked for and kept for the run, in storage
// reserved up front so that loading never allocates.
class StageCatalogue {
public:
    static constexpr int DESIGN_COUNT = 108;

    // Stage s plays design designForStage(s); stages outside 0..107 play design 0.
    static int designForStage(int _stage);

    // Cell code at [row][column] of a design of a set.
    static int cell(StageData::Set set, int design, int row, int column);
    static int mainMenuCell(int row, int column);

private:
    static const int8_t* parsed(StageData::Set set, int design);
};
