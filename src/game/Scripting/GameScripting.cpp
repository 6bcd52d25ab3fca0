#include "game/Scripting/GameScripting.h"

#include "game/Scripting/BallScripting.h"
#include "game/Scripting/Bot.h"
#include "game/Scripting/SpineScripting.h"

void registerGameScripting(KeyRegistry& keys, OperationRegistry& operations) {
    registerSpineScripting(keys, operations);
    registerBallScripting(keys, operations);
}

void registerGameCommands(ScenarioRunner& runner, ScenarioHost& host) {
    registerBotCommands(runner, host);
}
