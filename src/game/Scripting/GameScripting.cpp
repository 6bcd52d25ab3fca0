/*
 * Fans one call out to the subsystems in two separate steps: the first hands them the key and
 * operation registries, the second gives a scenario runner and its host to the bot, ads and
 * panels.
 */
#include "game/Scripting/GameScripting.h"

#include "game/Scripting/AdScripting.h"
#include "game/Scripting/BallScripting.h"
#include "game/Scripting/Bot.h"
#include "game/Scripting/ItemScripting.h"
#include "game/Scripting/PanelScripting.h"
#include "game/Scripting/SpineScripting.h"

void registerGameScripting(KeyRegistry& keys, OperationRegistry& operations) {
    registerSpineScripting(keys, operations);
    registerBallScripting(keys, operations);
    registerItemScripting(keys, operations);
    registerAdScripting(keys, operations);
    registerPanelScripting(keys, operations);
}

void registerGameCommands(ScenarioRunner& runner, ScenarioHost& host) {
    registerBotCommands(runner, host);
    registerAdCommands(runner, host);
    registerPanelCommands(runner, host);
}
