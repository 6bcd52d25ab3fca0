#pragma once

class KeyRegistry;
class OperationRegistry;

// Keys and operations of the items, the missiles and the racket's powers.
void registerItemScripting(KeyRegistry& keys, OperationRegistry& operations);
