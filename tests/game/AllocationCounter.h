#pragma once

// Counts the heap allocations made between start() and stop(), from any thread. The test
// executables that link AllocationCounter.cpp get replacement operators new and delete.
class AllocationCounter {
public:
    static void start();
    // Stops counting; the allocations counted since start().
    static long stop();
};
