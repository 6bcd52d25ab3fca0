#pragma once

#include <cstdint>
#include <string>

#include "game/MyStages/StageCheckResult.h"
#include "game/MyStages/StageGrid.h"

// One of the player's stages as the list shows it: where it is kept, its name, its grid and
// the last check of this very grid (a stage edited after its check is unchecked again).
struct MyStage {
    static constexpr size_t NAME_MAX_BYTES = 24;

    int slot = -1;  // 0 to MyStageStore::MAX_STAGES - 1: the file it is kept in
    std::string name;
    StageGrid grid;
    StageCheckResult check;

    // Checked, cleared by the bot on every seed, and the grid is still the one checked:
    // such a stage can give a code.
    bool canGiveCode() const;
};
