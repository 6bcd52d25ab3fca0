/*
 * Hands the same two registries, and the runner with its host, to each subsystem in turn, so a new
 * subsystem joins scripting by adding its call here.
 */
#include "sim/GameScripting.h"

#include "sim/AdScripting.h"
#include "sim/BallScripting.h"
#include "sim/Bot.h"
#include "sim/ItemScripting.h"
#include "sim/MyStagesScripting.h"
#include "sim/PanelScripting.h"
#include "sim/SpineScripting.h"

void registerGameScripting(KeyRegistry& keys, OperationRegistry& operations) {
    registerSpineScripting(keys, operations);
    registerBallScripting(keys, operations);
    registerItemScripting(keys, operations);
    registerAdScripting(keys, operations);
    registerPanelScripting(keys, operations);
    registerMyStagesScripting(keys, operations);
}

// The bot is called only here: among these calls it adds commands but no keys or operations.
void registerGameCommands(ScenarioRunner& runner, ScenarioHost& host) {
    registerBotCommands(runner, host);
    registerAdCommands(runner, host);
    registerPanelCommands(runner, host);
    registerMyStagesCommands(runner, host);
}
