/*
 * Grants a code only while the check's stored hash matches the grid.
 */
#include "game/MyStages/MyStage.h"

#include "game/MyStages/StageCheck.h"

bool MyStage::canGiveCode() const {
    return check.verdict == StageCheckResult::Verdict::CLEARABLE && check.gridHash == StageCheck::gridHash(grid);
}
