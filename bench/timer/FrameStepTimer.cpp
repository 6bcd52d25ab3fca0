// BM_FrameStep's scene (the dense field, 1,800 balls by default) timed without Google
// Benchmark, so that the same program runs natively and in the WebAssembly build under node:
// make bench-wasm runs the two in turn and reports the ratio (docs/performance.md).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FrameStepScene.h"
#include "StartedGame.h"

namespace {

struct Options {
    int balls = 1800;
    int frames = 2000;
    int repetitions = 5;
};

// --balls N, --frames N, --repetitions N; false (with a line why) for anything else.
bool readOptions(int argc, char** argv, Options& options) {
    for (int k = 1; k < argc; k += 2) {
        int* target = std::strcmp(argv[k], "--balls") == 0         ? &options.balls
                      : std::strcmp(argv[k], "--frames") == 0      ? &options.frames
                      : std::strcmp(argv[k], "--repetitions") == 0 ? &options.repetitions
                                                                   : nullptr;
        char* end = nullptr;
        const long value = target != nullptr && k + 1 < argc ? std::strtol(argv[k + 1], &end, 10) : 0;
        if (target == nullptr || end == argv[k + 1] || *end != '\0' || value < 1 || value > 1000000) {
            std::fprintf(stderr, "usage: %s [--balls 1-1800] [--frames N] [--repetitions N]\n", argv[0]);
            return false;
        }
        *target = static_cast<int>(value);
    }
    if (options.balls > BallClass::BALL_NUM_MAX_FOR_HAIRETU) {
        std::fprintf(stderr, "at most %d balls\n", BallClass::BALL_NUM_MAX_FOR_HAIRETU);
        return false;
    }
    return true;
}

// Microseconds per frame of `frames` frame steps.
double timeFrames(int frames) {
    GC& gc = *GC::m_GameController;
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) gc.timerUpdate();
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / frames;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!readOptions(argc, argv, options)) return 2;
    bench::StartedGame play;
    if (!play.started) {
        std::fprintf(stderr, "the game did not start\n");
        return 1;
    }
    bench::enterDenseFieldPlay(options.balls);
    // One repetition untimed: a WebAssembly engine compiles the hot code again, optimised,
    // while it runs, and the first frames of a native run fill the caches.
    timeFrames(options.frames);
    std::vector<double> perFrame;
    for (int r = 0; r < options.repetitions; ++r) perFrame.push_back(timeFrames(options.frames));
    if (!bench::stillPlaying(options.balls)) {
        std::fprintf(stderr, "balls were lost or play ended during the run\n");
        return 1;
    }
    std::printf("frame step, %d balls, %d frames x %d:", options.balls, options.frames, options.repetitions);
    for (const double us : perFrame) std::printf(" %.1f", us);
    std::sort(perFrame.begin(), perFrame.end());
    std::printf(" us; median %.2f us\n", perFrame[perFrame.size() / 2]);
    return 0;
}
