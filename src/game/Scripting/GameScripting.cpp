#include "game/Scripting/GameScripting.h"

#include "game/Scripting/PanelScripting.h"
#include "game/Scripting/SpineScripting.h"

void registerGameScripting(KeyRegistry& keys, OperationRegistry& operations) {
    registerSpineScripting(keys, operations);
    registerPanelScripting(keys, operations);
}

void registerGameCommands(ScenarioRunner& runner, ScenarioHost& host) {
    registerPanelCommands(runner, host);
}
