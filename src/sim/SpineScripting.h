#pragma once

class KeyRegistry;
class OperationRegistry;

// Keys and operations of the game controller, the shared state and the pools.
void registerSpineScripting(KeyRegistry& keys, OperationRegistry& operations);
