#pragma once

class KeyRegistry;
class OperationRegistry;

// Keys of every ball slot and the racket's powers, and the push operations of the balls and
// the racket.
void registerBallScripting(KeyRegistry& keys, OperationRegistry& operations);
