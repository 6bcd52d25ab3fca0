// brickstorm-sim: the game without a window. Runs scenarios, or a number of frames from the
// main menu, on the deterministic headless backend.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "ads/SimulationSettings.h"
#include "engine/NumberText.h"
#include "engine/OptionTable.h"
#include "sim/HeadlessScenarioHost.h"
#include "sim/PlayStateHash.h"
#include "sim/Replay.h"
#include "sim/ReplayPlayer.h"
#include "sim/ReplayRecorder.h"
#include "sim/ScenarioRunner.h"
#include "sim/Soak.h"
#include "sim/StopSignals.h"
#include "sim/StageRun.h"
#include "sim/StageSheet.h"

namespace {

// The option table's callbacks fill this while the command line is parsed; afterwards the run
// functions only read it. The defaults are what a run gets when an option is not given.
struct Args {
    ads::SimulationSettings ads;
    std::string dataDir;
    std::string record;
    // Options are read with 0 as the lowest value, so a negative number here can only mean the
    // option was absent. That keeps --frames 0 a real request: start, then print.
    long frames = -1;  // -1: no --frames
    engine::Log::Level log = engine::Log::Level::WARNINGS;
    bool help = false;
    bool version = false;
};

// An empty string means the option was not given; runStageSheet refuses to go on while either is
// empty.
struct StageSheetArgs {
    std::string set;
    std::string out;
};

// The options before a scenario or --frames.
engine::OptionTable optionTable(Args& args) {
    // The callbacks keep references into args, so args must outlive the returned table. Each value
    // callback answers with an empty string when it accepts the value, or with the reason it does
    // not.
    engine::OptionTable table;
    table.add("--ads", "SETTINGS", "the simulated ad network (below)", [&](const std::string& value) {
        std::string error;
        // The text left in error is the callback's answer, so the call's own result is not looked
        // at.
        ads::SimulationSettings::parse(value, args.ads, error);
        return error;
    });
    table.add("--data-dir", "PATH", "save files here instead of in a temporary folder of the run's own",
              [&](const std::string& value) {
                  std::error_code error;
                  if (value.empty()) return std::string("the folder has no name");
                  // Only something that exists and is not a folder is refused here. A path that
                  // does not exist yet passes, because Run creates it later.
                  if (std::filesystem::exists(value, error) && !std::filesystem::is_directory(value, error)) {
                      return "'" + value + "' is not a folder";
                  }
                  args.dataDir = value;
                  return std::string();
              });
    table.add("--record", "FILE", "write each attempt at a stage to FILE as a replay (the last one kept)",
              [&](const std::string& value) {
                  // The path is stored before it is checked, which does no harm: a refusal comes
                  // back from parse and run() ends before any recording is made.
                  args.record = value;
                  return Replay::checkRecordPath(value);
              });
    table.add("--frames", "N", "start, run N frames and print the state as JSON", [&](const std::string& value) {
        return engine::readWholeInto(value, 0, ScenarioRunner::MAX_FRAMES, args.frames);
    });
    table.add("--log", "LEVEL",
              "what goes to standard error: warnings (the warnings and errors alone, the default), info (the "
              "game's log too) or debug (every line, as a script's 'log on')",
              [&](const std::string& value) { return engine::Log::levelOf(value, args.log); });
    table.addFlag("--help", "list the commands and options, then quit", [&] { args.help = true; });
    table.addFlag("--version", "print the version, then quit", [&] { args.version = true; });
    return table;
}

// Separate from the main table because stage-sheet parses its own words. The callbacks write into
// args, which must live as long as the table.
engine::OptionTable stageSheetTable(StageSheetArgs& args) {
    engine::OptionTable table;
    table.add("--set", "S", std::string(STAGE_SHEET_SETS) + " (any case, - or _)", [&args](const std::string& value) {
        args.set = value;
        return checkStageSheetSet(value);
    });
    table.addText("--out", "FILE.png", "where the picture goes", args.out);
    return table;
}

void printHelp() {
    // Nothing is parsed here. These objects only give the tables something to bind to, so that
    // describe() can list the options from the same definitions the commands parse with.
    Args args;
    StageRunOptions stages;
    SoakOptions soak;
    StageSheetArgs sheet;
    engine::OptionTable stageTable;
    addStageRunOptions(stageTable, stages);
    engine::OptionTable soakTable;
    addSoakOptions(soakTable, soak);
    // The strings made by describe() are temporaries that live until the end of this whole call,
    // so their c_str() pointers stay valid while printf reads them.
    std::printf(
        "usage: brickstorm-sim [OPTIONS] script FILE   run a scenario (FILE '-' reads standard input)\n"
        "       brickstorm-sim [OPTIONS] --frames N    start, run N frames and print the state as JSON\n"
        "       brickstorm-sim replay FILE             play a replay and print its final state hash\n"
        "       brickstorm-sim stages [STAGES OPTIONS] play stages with the autoplay bot\n"
        "       brickstorm-sim soak [SOAK OPTIONS]     long bot play with the pools at their limits, checked every frame\n"
        "       brickstorm-sim stage-sheet --set S --out FILE.png   every stage of a set in one picture\n"
        "Stages are numbered as the game shows them, 1 to 108; names go in any case, with - or _.\n"
        "stages and soak show their progress on standard error, their results on standard output.\n"
        "\nOPTIONS:\n%s\nSTAGES OPTIONS:\n%s\nSOAK OPTIONS:\n%s\nSTAGE-SHEET OPTIONS:\n%s\n"
        "SETTINGS of the simulated ad network: on (the default), off, flaky, or items such as\n"
        "  fill=0.5,latency=1,fail-load=interstitial,player=close-after:3 (see docs/ads.md)\n",
        optionTable(args).describe().c_str(), stageTable.describe().c_str(), soakTable.describe().c_str(),
        stageSheetTable(sheet).describe().c_str());
}

// Returns the exit code so that a caller can report and leave in one statement. 2 stands for a
// request that could not be carried out, while 1 is left for runs whose outcome was negative.
int fail(const std::string& message) {
    std::fprintf(stderr, "brickstorm-sim: %s\n", message.c_str());
    return 2;
}

// With --record, every attempt the run makes is written to the file as it ends.
class Recording {
public:
    // With an empty path no recorder is made and the object does nothing. The callback captures
    // its own copy of path, since it is called long after the constructor's argument may be gone.
    Recording(engine::Engine& engine, const std::string& path) {
        if (path.empty()) return;
        m_Recorder = std::make_unique<ReplayRecorder>(engine, [path](const Replay& replay) {
            std::string error;
            // A failed save is reported and nothing more: the run goes on and its exit code does
            // not change.
            if (replay.save(path, error)) {
                std::fprintf(stderr, "brickstorm-sim: replay of %zu frames written to %s\n", replay.frames.size(),
                             path.c_str());
            } else {
                std::fprintf(stderr, "brickstorm-sim: cannot write the replay %s: %s\n", path.c_str(), error.c_str());
            }
        });
    }
    // Callers declare the Recording after the Run, so it is destroyed first and finish() still has
    // a living engine to work with. Keep that order.
    ~Recording() {
        if (m_Recorder) m_Recorder->finish();
    }

private:
    std::unique_ptr<ReplayRecorder> m_Recorder;
};

// A run of the game on the headless backend, in the data folder asked for.
class Run {
public:
    // A folder that can't be made is kept as text instead of thrown, so callers must look at
    // error() before they use host(). The settings go in here, before any caller runs the "start"
    // line.
    explicit Run(const Args& args) {
        m_Host.adSettings() = args.ads;
        // A save that fails, or a folder another copy holds, is said on standard error.
        m_Host.engine().log().setEchoLevel(args.log);
        if (args.dataDir.empty()) return;
        std::error_code error;
        // The error code is not examined, as the is_directory test below decides: a folder that
        // was already there serves as well as a new one.
        std::filesystem::create_directories(args.dataDir, error);
        if (!std::filesystem::is_directory(args.dataDir, error)) {
            m_Error = "cannot make the data folder '" + args.dataDir + "'";
            return;
        }
        m_Host.setDataFolder(args.dataDir);
    }
    const std::string& error() const { return m_Error; }
    HeadlessScenarioHost& host() { return m_Host; }

private:
    HeadlessScenarioHost m_Host;
    std::string m_Error;
};

// A stop signal ends the run before its next frame.
void stopOnSignal(ScenarioRunner& runner) {
    // The hook holds the runner by reference and is handed to that same runner.
    runner.addFrameHook([&runner] {
        if (StopSignals::received() != 0) runner.stop();
    });
}

// The exit code of a run that went to its end, or the stop signal's.
int endOfRun(int code) { return StopSignals::received() != 0 ? StopSignals::exitCode() : code; }

// The file is checked before the Run is built, so a bad path costs no host and touches no data
// folder.
int runScript(const std::string& path, const Args& args) {
    const std::string problem = ScenarioRunner::checkScriptFile(path);
    if (!problem.empty()) return fail("script: " + problem);
    Run run(args);
    if (!run.error().empty()) return fail(run.error());
    Recording recording(run.host().engine(), args.record);
    ScenarioRunner runner(run.host(), std::cout, std::cerr);
    stopOnSignal(runner);
    // A signal also cuts short a read of standard input, which then ends the script.
    if (path == "-") return endOfRun(runner.run(std::cin));
    std::ifstream file(path);
    return endOfRun(runner.run(file));
}

// Drives the game through scenario lines: "start", then the frames, then "print" for the JSON. The
// numbers 1 and 2 are the line numbers given to the runner.
int runFrames(const Args& args) {
    Run run(args);
    if (!run.error().empty()) return fail(run.error());
    Recording recording(run.host().engine(), args.record);
    ScenarioRunner runner(run.host(), std::cout, std::cerr);
    stopOnSignal(runner);
    if (!runner.runLine("start", 1)) return 2;
    runner.stepFrames(args.frames);
    // A stopped run prints no state, so a reader of standard output never takes a shortened run
    // for a full one.
    if (runner.stopped()) return endOfRun(0);
    return runner.runLine("print", 2) ? 0 : 2;
}

// Plays the replay headless from its start state; 0 when the final state hash is the one
// recorded, 1 when it is not, 2 when the file can't be played.
int runReplay(const std::string& path, const Args& args) {
    Replay replay;
    std::string error;
    if (!Replay::load(path, replay, error)) {
        std::fprintf(stderr, "brickstorm-sim: cannot play the replay %s: %s\n", path.c_str(), error.c_str());
        return 2;
    }
    Run run(args);
    if (!run.error().empty()) return fail(run.error());
    HeadlessScenarioHost& host = run.host();
    // The editor flag and the screen are set before "start" runs, so the game comes up under the
    // recorded conditions.
    host.setEditor(replay.editor);
    // The panels are fitted to the screen when they first come up: the recorded one from the start.
    host.engine().screen() = replay.screen;
    ScenarioRunner runner(host, std::cout, std::cerr);
    if (!runner.runLine("start", 1)) return 2;
    ReplayPlayer player(host.engine(), replay);
    // An empty string means the replay can be played.
    error = player.begin();
    if (!error.empty()) {
        std::fprintf(stderr, "brickstorm-sim: cannot play the replay %s: %s\n", path.c_str(), error.c_str());
        return 2;
    }
    while (!player.done() && StopSignals::received() == 0) player.step();
    // A replay cut short has not reached its recorded end, so the hashes are not compared and the
    // signal's code is returned.
    if (StopSignals::received() != 0) return endOfRun(0);
    player.finish();
    const uint64_t hash = PlayStateHash::now();
    // The casts match %llx whatever type uint64_t is on the platform. Each hash is padded to 16
    // digits: 255 prints as 0x00000000000000ff.
    std::printf("frames %zu\nfinal state hash 0x%016llx\nrecorded hash    0x%016llx\n%s\n", player.framesPlayed(),
                static_cast<unsigned long long>(hash), static_cast<unsigned long long>(replay.finalHash),
                hash == replay.finalHash ? "the same game" : "NOT the same game");
    return hash == replay.finalHash ? 0 : 1;
}

// Exit code 2 means the options were wrong, 1 that the picture could not be written.
int runStageSheet(const std::vector<std::string>& words) {
    StageSheetArgs args;
    std::string error = stageSheetTable(args).parse(words);
    // Tested only when parsing went well, so the parser's more exact message is not overwritten.
    if (error.empty() && (args.set.empty() || args.out.empty())) error = "needs --set S and --out FILE.png";
    if (!error.empty()) return fail("stage-sheet: " + error);
    error = writeStageSheet(args.set, args.out);
    if (error.empty()) return 0;
    std::fprintf(stderr, "brickstorm-sim: %s\n", error.c_str());
    return 1;
}

int runStageCheck(const std::vector<std::string>& words) {
    StageRunOptions options;
    engine::OptionTable table;
    addStageRunOptions(table, options);
    const std::string error = table.parse(words);
    if (!error.empty()) return fail("stages: " + error);
    if (options.hasGrid) {
        // A player's stage: its check, a line a seed as each ends.
        const StageCheckResult check = checkGrid(options, printSeedLine);
        if (StopSignals::received() != 0) return StopSignals::exitCode();
        printCheckReport(check);
        // Any verdict other than CLEARABLE gives 1.
        return check.verdict == StageCheckResult::Verdict::CLEARABLE ? 0 : 1;
    }
    const std::vector<StageResult> results = runStages(options);
    if (StopSignals::received() != 0) return StopSignals::exitCode();
    printStageReport(results);
    // The report is already printed in full, so leaving at the first stage not cleared only
    // settles the exit code. One failure among 108 is enough for 1.
    for (const StageResult& r : results) {
        if (!r.cleared) return 1;
    }
    return 0;
}

int runSoakCommand(const std::vector<std::string>& words) {
    SoakOptions options;
    engine::OptionTable table;
    addSoakOptions(table, options);
    const std::string error = table.parse(words);
    if (!error.empty()) return fail("soak: " + error);
    return runSoak(options);
}

}  // namespace

int run(int argc, char** argv) {
    const std::vector<std::string> words = engine::OptionTable::words(argc, argv, 1);
    // Looked for among the raw words, so "stages --help" prints the help too, before any command
    // or option parser can object.
    if (std::find(words.begin(), words.end(), "--help") != words.end()) {
        printHelp();
        return 0;
    }
    const std::string command = words.empty() ? "" : words[0];
    // With no words the offset must be 0, since begin() + 1 would lie past the end of an empty
    // vector.
    const std::vector<std::string> rest(words.begin() + (words.empty() ? 0 : 1), words.end());
    // These three count only as the very first word. With "--log info stages" the word is left as
    // an operand and ends in the "unexpected" message below.
    if (command == "stage-sheet") return runStageSheet(rest);
    if (command == "stages") return runStageCheck(rest);
    if (command == "soak") return runSoakCommand(rest);
    // The commands above answer a signal themselves: the stage runs' parent while their games
    // play, in children that do not look for it.
    StopSignals::install();

    Args args;
    std::vector<std::string> operands;
    const std::string error = optionTable(args).parse(words, &operands);
    if (!error.empty()) return fail(error);
    if (args.version) {
        std::printf("brickstorm-sim %s\n", BRICKSTORM_VERSION);
        return 0;
    }
    // A command is taken only without --frames. "--frames 10 script a.txt" therefore falls through
    // to the message that the two cannot go together.
    if (operands.size() == 2 && operands[0] == "script" && args.frames < 0) return runScript(operands[1], args);
    if (operands.size() == 2 && operands[0] == "replay" && args.frames < 0) return runReplay(operands[1], args);
    if (operands.empty() && args.frames >= 0) return runFrames(args);
    if (!operands.empty() && args.frames >= 0) return fail("--frames and a command cannot go together");
    if (operands.empty()) return fail("nothing to do: give script FILE or --frames N (--help lists the commands)");
    // Reached only when the number of operands is not two, as the complete forms have returned
    // above.
    if (operands[0] == "script" || operands[0] == "replay") return fail(operands[0] + " takes one FILE");
    return fail("unexpected '" + operands.back() + "' (--help lists the commands)");
}

// Catching here also makes sure the stack is unwound, so a Recording and its Run are destroyed in
// order before the program ends.
int main(int argc, char** argv) {
    // A run that can't make its temporary data folder stops here rather than save elsewhere.
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brickstorm-sim: %s\n", error.what());
        return 1;
    }
}
