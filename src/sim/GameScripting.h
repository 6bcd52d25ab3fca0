#pragma once

class KeyRegistry;
class OperationRegistry;
class ScenarioHost;
class ScenarioRunner;

// Every subsystem's script keys and operations. Called once the game is built.
void registerGameScripting(KeyRegistry& keys, OperationRegistry& operations);

// Script commands of the subsystems (the autoplay bot, the advertising network, taps on the
// user interface). Called once when the runner is made, before the game starts.
void registerGameCommands(ScenarioRunner& runner, ScenarioHost& host);
