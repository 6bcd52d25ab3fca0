#include "game/SaveController/SaveController.h"

SaveController& SaveController::instance() {
    static SaveController controller;
    return controller;
}

void SaveController::restoreGameData() {}
void SaveController::saveGameData() {}
void SaveController::saveGameData2() {}
void SaveController::saveOneHourAdFreeRewardReceivedTime() {}
