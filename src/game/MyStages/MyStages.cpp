/*
 * Writes a finished check into a kept stage, provided the stage's cells still hash to the checked
 * grid's value.
 */
#include "game/MyStages/MyStages.h"

bool MyStages::recordCheck(int slot) {
    const MyStage* kept = m_Store.find(slot);
    if (kept == nullptr || m_Check.status() != StageCheck::Status::DONE ||
        StageCheck::gridHash(kept->grid) != m_Check.result().gridHash) {
        return false;
    }
    MyStage stage = *kept;
    stage.check = m_Check.result();
    return m_Store.save(stage);
}
