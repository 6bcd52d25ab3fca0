#pragma once

class KeyRegistry;
class OperationRegistry;
class ScenarioHost;
class ScenarioRunner;

// Keys and operations of the advertising controller and what its network shows.
void registerAdScripting(KeyRegistry& keys, OperationRegistry& operations);

// The script commands "ads WORDS..." (the simulated network's settings, and "ads close" for
// the user's close button) and "clock set UNIX_SECONDS" / "clock advance SECONDS" (the wall
// clock the ad-free hour and the absence rule read).
void registerAdCommands(ScenarioRunner& runner, ScenarioHost& host);
