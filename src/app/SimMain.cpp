// brickstorm-sim: the game without a window. Runs scenarios, or a number of frames from the
// main menu, on the deterministic headless backend.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "ads/SimulationSettings.h"
#include "sim/HeadlessScenarioHost.h"
#include "sim/ScenarioRunner.h"
#include "sim/Soak.h"
#include "sim/StageRun.h"
#include "sim/StageSheet.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: brickstorm-sim [--ads SETTINGS] script FILE   run a scenario (FILE '-' reads standard input)\n"
                 "       brickstorm-sim [--ads SETTINGS] --frames N    start, run N frames and print the state as JSON\n"
                 "       brickstorm-sim stages --bot [--set S|all] [--difficulty D] [--seed K] [--jobs N]\n"
                 "                      [--minutes M] [--stages A-B]   play stages with the autoplay bot\n"
                 "       brickstorm-sim soak [--minutes M] [--layout NORMAL|EASY|HARD|MORE_BRICKS] [--seed K]\n"
                 "                      [--stage S]   long bot play with the pools at their limits, checked every frame\n"
                 "       brickstorm-sim stage-sheet --set normal|easy|hard|more_bricks|main_menu --out FILE.png\n"
                 "SETTINGS of the simulated ad network: on (the default), off, flaky, or items such as\n"
                 "         fill=0.5,latency=1,fail-load=interstitial,player=close-after:3 (see docs/ads.md)\n");
    return 2;
}

int runScript(const std::string& path, const ads::SimulationSettings& adSettings) {
    HeadlessScenarioHost host;
    host.adSettings() = adSettings;
    ScenarioRunner runner(host, std::cout, std::cerr);
    if (path == "-") return runner.run(std::cin);
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "brickstorm-sim: cannot open scenario '%s'\n", path.c_str());
        return 2;
    }
    return runner.run(file);
}

int runStageSheet(int argc, char** argv) {
    std::string set;
    std::string out;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--set") == 0) set = argv[i + 1];
        else if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
        else return usage();
    }
    if (set.empty() || out.empty()) return usage();
    const std::string error = writeStageSheet(set, out);
    if (error.empty()) return 0;
    std::fprintf(stderr, "brickstorm-sim: %s\n", error.c_str());
    return 1;
}

int runStageCheck(int argc, char** argv) {
    StageRunOptions options;
    const std::string error = parseStageRunOptions(argc, argv, 2, options);
    if (!error.empty()) {
        std::fprintf(stderr, "brickstorm-sim stages: %s\n", error.c_str());
        return 2;
    }
    const std::vector<StageResult> results = runStages(options);
    printStageReport(results);
    for (const StageResult& r : results) {
        if (!r.cleared) return 1;
    }
    return 0;
}

int runSoakCommand(int argc, char** argv) {
    SoakOptions options;
    const std::string error = parseSoakOptions(argc, argv, 2, options);
    if (!error.empty()) {
        std::fprintf(stderr, "brickstorm-sim soak: %s\n", error.c_str());
        return 2;
    }
    return runSoak(options);
}

int runFrames(long frames, const ads::SimulationSettings& adSettings) {
    HeadlessScenarioHost host;
    host.adSettings() = adSettings;
    ScenarioRunner runner(host, std::cout, std::cerr);
    if (!runner.runLine("start", 1)) return 2;
    runner.stepFrames(frames);
    return runner.runLine("print", 2) ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "stage-sheet") == 0) return runStageSheet(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "stages") == 0) return runStageCheck(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "soak") == 0) return runSoakCommand(argc, argv);
    ads::SimulationSettings adSettings;
    int next = 1;
    while (next + 1 < argc && std::strcmp(argv[next], "--ads") == 0) {
        std::string error;
        if (!ads::SimulationSettings::parse(argv[next + 1], adSettings, error)) {
            std::fprintf(stderr, "brickstorm-sim: %s\n", error.c_str());
            return 2;
        }
        next += 2;
    }
    if (argc - next != 2) return usage();
    if (std::strcmp(argv[next], "script") == 0) return runScript(argv[next + 1], adSettings);
    if (std::strcmp(argv[next], "--frames") == 0) {
        char* end = nullptr;
        const long frames = std::strtol(argv[next + 1], &end, 10);
        if (*end != '\0' || frames < 0) return usage();
        return runFrames(frames, adSettings);
    }
    return usage();
}
