#pragma once

class KeyRegistry;
class OperationRegistry;
class ScenarioRunner;
class ScenarioHost;

// The player's own stages in scripts: keys for the stages kept, TEST and CHECK
// ("MyStages.testActive", "MyStages.checkStatus", ...), operations that play or check a code
// or a design of the sets ("push MyStages testCode CODE", "push MyStages checkDesign HARD 17").
void registerMyStagesScripting(KeyRegistry& keys, OperationRegistry& operations);
// The frame hook that hands a started game the desktop's checker.
void registerMyStagesCommands(ScenarioRunner& runner, ScenarioHost& host);
