#pragma once

#include <string>

// brickstorm-sim soak: long seeded bot play with the pools held at their limits (splits up to
// the ball limit, given items, missiles always on, lives refilled, stage after stage), which
// checks every ball, every pool and every frame's allocations after each frame and stops at
// the first broken rule, naming the frame and the ball.
struct SoakOptions {
    // A day at most, so that a mistyped length is not a run that never ends.
    static constexpr double MAX_MINUTES = 24.0 * 60.0;
    double minutes = 1.0;  // simulated, at 60 frames a second
    std::string layout = "MORE_BRICKS";
    unsigned seed = 1;
    int stage = 0;  // 0 to 107, as in the stage counters; typed and printed as the level, 1 to 108
};

namespace engine {
class OptionTable;
}

// The options of "soak", filling `options`.
void addSoakOptions(engine::OptionTable& table, SoakOptions& options);
// Parses the command line after "soak"; the error is empty on success.
std::string parseSoakOptions(int argc, char** argv, int first, SoakOptions& options);
// Runs the soak and prints its figures; 0 when every check held, 1 at the first that did not,
// 2 when the game could not be set up.
int runSoak(const SoakOptions& options);

// The counting allocator of the simulator (SoakAllocator.cpp): while a counter is set, every
// operator new adds one to it. Set and cleared on the main thread only.
namespace soak {
void countAllocationsInto(long* counter);
}
