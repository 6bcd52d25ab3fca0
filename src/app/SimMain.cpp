// brickstorm-sim: the game without a window. Runs scenarios, or a number of frames from the
// main menu, on the deterministic headless backend.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "game/Scripting/HeadlessScenarioHost.h"
#include "game/Scripting/ScenarioRunner.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: brickstorm-sim script FILE     run a scenario (FILE '-' reads standard input)\n"
                 "       brickstorm-sim --frames N      start, run N frames and print the state as JSON\n");
    return 2;
}

int runScript(const std::string& path) {
    HeadlessScenarioHost host;
    ScenarioRunner runner(host, std::cout, std::cerr);
    if (path == "-") return runner.run(std::cin);
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "brickstorm-sim: cannot open scenario '%s'\n", path.c_str());
        return 2;
    }
    return runner.run(file);
}

int runFrames(long frames) {
    HeadlessScenarioHost host;
    ScenarioRunner runner(host, std::cout, std::cerr);
    if (!runner.runLine("start", 1)) return 2;
    runner.stepFrames(frames);
    return runner.runLine("print", 2) ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "script") == 0) return runScript(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--frames") == 0) {
        char* end = nullptr;
        const long frames = std::strtol(argv[2], &end, 10);
        if (*end != '\0' || frames < 0) return usage();
        return runFrames(frames);
    }
    return usage();
}
