#pragma once

class KeyRegistry;
class OperationRegistry;

// Every subsystem's script keys and operations. Called once the game is built.
void registerGameScripting(KeyRegistry& keys, OperationRegistry& operations);
