// brickstorm-sim: the game without a window. Runs scenarios, or a number of frames from the
// main menu, on the deterministic headless backend.
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "ads/SimulationSettings.h"
#include "sim/HeadlessScenarioHost.h"
#include "sim/PlayStateHash.h"
#include "sim/Replay.h"
#include "sim/ReplayPlayer.h"
#include "sim/ReplayRecorder.h"
#include "sim/ScenarioRunner.h"
#include "sim/Soak.h"
#include "sim/StageRun.h"
#include "sim/StageSheet.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: brickstorm-sim [OPTIONS] script FILE   run a scenario (FILE '-' reads standard input)\n"
                 "       brickstorm-sim [OPTIONS] --frames N    start, run N frames and print the state as JSON\n"
                 "       brickstorm-sim replay FILE             play a replay and print its final state hash\n"
                 "       brickstorm-sim stages --bot [--set S|all] [--difficulty D] [--seed K] [--jobs N]\n"
                 "                      [--minutes M] [--stages A-B]   play stages with the autoplay bot\n"
                 "       brickstorm-sim soak [--minutes M] [--layout NORMAL|EASY|HARD|MORE_BRICKS] [--seed K]\n"
                 "                      [--stage S]   long bot play with the pools at their limits, checked every frame\n"
                 "       brickstorm-sim stage-sheet --set normal|easy|hard|more_bricks|main_menu --out FILE.png\n"
                 "OPTIONS: --ads SETTINGS (the simulated ad network), --record FILE (each attempt at a stage\n"
                 "         is written to FILE as a replay, the last one kept)\n"
                 "SETTINGS of the simulated ad network: on (the default), off, flaky, or items such as\n"
                 "         fill=0.5,latency=1,fail-load=interstitial,player=close-after:3 (see docs/ads.md)\n");
    return 2;
}

// With --record, every attempt the run makes is written to the file as it ends.
class Recording {
public:
    Recording(engine::Engine& engine, const std::string& path) {
        if (path.empty()) return;
        m_Recorder = std::make_unique<ReplayRecorder>(engine, [path](const Replay& replay) {
            std::string error;
            if (replay.save(path, error)) {
                std::fprintf(stderr, "brickstorm-sim: replay of %zu frames written to %s\n", replay.frames.size(),
                             path.c_str());
            } else {
                std::fprintf(stderr, "brickstorm-sim: cannot write the replay %s: %s\n", path.c_str(), error.c_str());
            }
        });
    }
    ~Recording() {
        if (m_Recorder) m_Recorder->finish();
    }

private:
    std::unique_ptr<ReplayRecorder> m_Recorder;
};

int runScript(const std::string& path, const ads::SimulationSettings& adSettings, const std::string& record) {
    HeadlessScenarioHost host;
    host.adSettings() = adSettings;
    Recording recording(host.engine(), record);
    // A save that fails, or a folder another copy holds, is said on standard error.
    host.engine().log().setEchoErrors(true);
    ScenarioRunner runner(host, std::cout, std::cerr);
    if (path == "-") return runner.run(std::cin);
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "brickstorm-sim: cannot open scenario '%s'\n", path.c_str());
        return 2;
    }
    return runner.run(file);
}

// Plays the replay headless from its start state; 0 when the final state hash is the one
// recorded, 1 when it is not, 2 when the file can't be played.
int runReplay(const std::string& path) {
    Replay replay;
    std::string error;
    if (!Replay::load(path, replay, error)) {
        std::fprintf(stderr, "brickstorm-sim: cannot play the replay %s: %s\n", path.c_str(), error.c_str());
        return 2;
    }
    HeadlessScenarioHost host;
    host.setEditor(replay.editor);
    // The panels are fitted to the screen when they first come up: the recorded one from the start.
    host.engine().screen() = replay.screen;
    ScenarioRunner runner(host, std::cout, std::cerr);
    if (!runner.runLine("start", 1)) return 2;
    ReplayPlayer player(host.engine(), replay);
    error = player.begin();
    if (!error.empty()) {
        std::fprintf(stderr, "brickstorm-sim: cannot play the replay %s: %s\n", path.c_str(), error.c_str());
        return 2;
    }
    while (!player.done()) player.step();
    player.finish();
    const uint64_t hash = PlayStateHash::now();
    std::printf("frames %zu\nfinal state hash 0x%016llx\nrecorded hash    0x%016llx\n%s\n", player.framesPlayed(),
                static_cast<unsigned long long>(hash), static_cast<unsigned long long>(replay.finalHash),
                hash == replay.finalHash ? "the same game" : "NOT the same game");
    return hash == replay.finalHash ? 0 : 1;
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

int runFrames(long frames, const ads::SimulationSettings& adSettings, const std::string& record) {
    HeadlessScenarioHost host;
    host.adSettings() = adSettings;
    Recording recording(host.engine(), record);
    ScenarioRunner runner(host, std::cout, std::cerr);
    if (!runner.runLine("start", 1)) return 2;
    runner.stepFrames(frames);
    return runner.runLine("print", 2) ? 0 : 2;
}

}  // namespace

int run(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "stage-sheet") == 0) return runStageSheet(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "stages") == 0) return runStageCheck(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "soak") == 0) return runSoakCommand(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "replay") == 0) return runReplay(argv[2]);
    ads::SimulationSettings adSettings;
    std::string record;
    int next = 1;
    while (next + 1 < argc && (std::strcmp(argv[next], "--ads") == 0 || std::strcmp(argv[next], "--record") == 0)) {
        if (std::strcmp(argv[next], "--record") == 0) {
            record = argv[next + 1];
            next += 2;
            continue;
        }
        std::string error;
        if (!ads::SimulationSettings::parse(argv[next + 1], adSettings, error)) {
            std::fprintf(stderr, "brickstorm-sim: %s\n", error.c_str());
            return 2;
        }
        next += 2;
    }
    if (argc - next != 2) return usage();
    if (std::strcmp(argv[next], "script") == 0) return runScript(argv[next + 1], adSettings, record);
    if (std::strcmp(argv[next], "--frames") == 0) {
        char* end = nullptr;
        const long frames = std::strtol(argv[next + 1], &end, 10);
        if (*end != '\0' || frames < 0) return usage();
        return runFrames(frames, adSettings, record);
    }
    return usage();
}

int main(int argc, char** argv) {
    // A run that can't make its temporary data folder stops here rather than save elsewhere.
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brickstorm-sim: %s\n", error.what());
        return 1;
    }
}
