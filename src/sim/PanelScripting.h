#pragma once

class KeyRegistry;
class OperationRegistry;
class ScenarioHost;
class ScenarioRunner;

// Keys and operations of the twelve panels and their user-interface elements.
void registerPanelScripting(KeyRegistry& keys, OperationRegistry& operations);

// The "tap NAME" command: a press and a release on the centre of a named element, through
// the pointer and the user interface's own hit test.
void registerPanelCommands(ScenarioRunner& runner, ScenarioHost& host);
