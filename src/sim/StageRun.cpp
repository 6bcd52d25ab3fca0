/*
 * Plays stages with the bot in forked child processes and turns what they send back into tables
 * and JSON on standard output. The options fill one struct; runStages lists the stages it asks
 * for, while checkGrid plays one player's grid on several seeds. Both hand their results vector to
 * playInChildren, where each child fills one slot by writing a line of text into a pipe that the
 * parent reads in order. The parent alone answers stop signals, and a stopped run leaves the
 * remaining slots as they were. Stages are counted from 0 inside and printed from 1.
 */
#include "StageRun.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Engine.h"
#include "engine/NameText.h"
#include "engine/NumberText.h"
#include "engine/OptionTable.h"
#include "game/GameControllerScript.h"
#include "game/MyStages/StageCode.h"
#include "sim/GameNames.h"
#include "sim/Progress.h"
#include "sim/StopSignals.h"
#include "sim/TemporaryFolder.h"

namespace {

// The layout that plays a set: the set's name is its layout's, in lower case.
std::string layoutOf(const std::string& set) {
    // "more_bricks" gives "MORE_BRICKS". The cast to unsigned char matters because toupper is
    // undefined for a negative char.
    std::string layout = set;
    for (char& c : layout) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return layout;
}

// The set a person typed, as the tables name it ("more_bricks"), or "" when it is none.
std::string setOf(const std::string& typed) {
    // The lookup accepts the spellings a person may use, and the answer is built from the table's
    // own name, so later comparisons of set names can be exact.
    const int layout = GameNames::layoutOf(typed);
    if (layout < 0) return "";
    std::string set = GameNames::layouts()[static_cast<size_t>(layout)];
    for (char& c : set) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return set;
}

// A game in progress: its process, the read end of its pipe, and the slot in the results that its
// line will fill.
struct Child {
    pid_t pid = -1;
    int readFd = -1;
    size_t index = 0;
};

// Reads until end of file, which comes when the child has closed its write end by exiting, so this
// call is also where the parent waits for a game. The five fields must keep the order in which the
// child prints them; `cleared` is set only when all five were read.
bool readResult(int fd, StageResult& result) {
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(fd, buffer, sizeof(buffer))) > 0;) text.append(buffer, static_cast<size_t>(n));
    int cleared = 0;
    if (std::sscanf(text.c_str(), "%d %lf %lf %d %d", &cleared, &result.seconds, &result.firstBreakSeconds,
                    &result.attempts, &result.mostBalls) != 5) {
        return false;
    }
    result.cleared = cleared != 0;
    return true;
}

// The middle value, or the mean of the two middle ones.
double median(std::vector<double> values) {
    // The vector is passed by value, so sorting it leaves the caller's order alone. Values 1, 2,
    // 3, 10 give (2 + 3) / 2 = 2.5, and an empty vector gives 0.
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// One line a set: how many were cleared, the median and the slowest clear, and the same for
// the time from the launch to the first broken block ("never" when none broke).
void printSetSummaries(const std::vector<StageResult>& results) {
    std::printf("\n%-12s %8s %8s %13s %12s %15s\n", "set", "cleared", "median", "worst (stage)", "first break",
                "slowest (stage)");
    // Sets are listed in the order they first appear in the results, so each has at least one
    // result and the two pointers below are set before they are read.
    std::vector<std::string> sets;
    for (const StageResult& r : results)
        if (std::find(sets.begin(), sets.end(), r.set) == sets.end()) sets.push_back(r.set);
    for (const std::string& set : sets) {
        std::vector<double> seconds, firstBreaks;
        int cleared = 0;
        const StageResult* worst = nullptr;
        const StageResult* slowestStart = nullptr;
        auto startOf = [](const StageResult& r) { return r.firstBreakSeconds < 0.0 ? 1e30 : r.firstBreakSeconds; };
        for (const StageResult& r : results) {
            if (r.set != set) continue;
            cleared += r.cleared ? 1 : 0;
            // Each stage of the set counts here, cleared or not, so the median and the worst time
            // also take in stages that were given up or lost.
            seconds.push_back(r.seconds);
            firstBreaks.push_back(startOf(r));
            // The strict comparison keeps the earliest stage when two are equally slow.
            if (worst == nullptr || r.seconds > worst->seconds) worst = &r;
            if (slowestStart == nullptr || startOf(r) > startOf(*slowestStart)) slowestStart = &r;
        }
        char slowest[16] = "never";
        if (slowestStart->firstBreakSeconds >= 0.0) {
            std::snprintf(slowest, sizeof(slowest), "%.1f", slowestStart->firstBreakSeconds);
        }
        std::printf("%-12s %4d/%-3zu %8.1f %7.1f (%3d) %12.1f %8s (%3d)\n", set.c_str(), cleared, seconds.size(),
                    median(seconds), worst->seconds, worst->stage + 1, median(firstBreaks), slowest,
                    slowestStart->stage + 1);
    }
}

}  // namespace

int StageRunOptions::coreCount() {
    // sysconf returns -1 when the number is not known, and the clamp turns that into 1.
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    return static_cast<int>(std::clamp(cores, 1L, static_cast<long>(MAX_JOBS)));
}

// The handlers keep a reference to `options`, which must therefore outlive the table's parsing.
// Each returns an empty string on success, or else the message to show.
void addStageRunOptions(engine::OptionTable& table, StageRunOptions& options) {
    // The bot is how stages are played; the flag says so.
    table.addFlag("--bot", "play with the autoplay bot (always)", [] {});
    table.add("--set", "S|all", "normal, easy, hard, more_bricks (any case, - or _) or all (all)",
              [&options](const std::string& value) {
                  const std::string set = setOf(value);
                  if (!engine::sameName(value, "all") && set.empty()) {
                      return "'" + value + "' is not a set: normal, easy, hard, more_bricks or all";
                  }
                  // "all" names no layout, so `set` is empty and the default list is put back. The
                  // list is replaced and not added to: with --set given twice, the last one
                  // counts.
                  options.sets = set.empty() ? StageRunOptions{}.sets : std::vector<std::string>{set};
                  return std::string();
              });
    table.add("--difficulty", "D", std::string(GameNames::DIFFICULTY_CHOICES) + ", any case, - or _ (NORMAL)",
              [&options](const std::string& value) {
                  const int difficulty = GameNames::difficultyOf(value);
                  if (difficulty < 0) {
                      return "'" + value + "' is not a difficulty: " + GameNames::DIFFICULTY_CHOICES;
                  }
                  // Stores the table's spelling and not the typed one, since playStage puts this
                  // text straight into its setup script.
                  options.difficulty = GameNames::difficulties()[static_cast<size_t>(difficulty)];
                  return std::string();
              });
    table.add("--seed", "K", "the random seed of the first stage, 0 to 4294967295 (1)", [&options](const std::string& value) {
        return engine::readWholeInto(value, 0, 4294967295.0, options.seed);
    });
    table.add("--jobs", "N", "stages played at once, 1 to 256 (the number of cores)", [&options](const std::string& value) {
        return engine::readWholeInto(value, 1, StageRunOptions::MAX_JOBS, options.jobs);
    });
    table.add("--minutes", "M", "play time before a stage is given up (20)", [&options](const std::string& value) {
        return engine::readNumber(value, {0.01, StageRunOptions::MAX_MINUTES, false}, options.maxMinutes);
    });
    table.add("--stages", "A-B", "the stages from A to B, or one stage A, numbered 1 to 108 as in the game (1-108)",
              [&options](const std::string& value) {
                  return GameNames::readLevelRange(value, options.firstStage, options.lastStage);
              });
    table.add("--code", "CODE", "check a player's stage from its code instead of the sets' stages",
              [&options](const std::string& value) {
                  std::string reason;
                  if (!StageCode::decode(value, options.grid, reason)) return "stage code refused: " + reason;
                  // Set only once the code has been decoded, so a refused code never marks the
                  // grid as present.
                  options.hasGrid = true;
                  return std::string();
              });
    table.add("--seeds", "N", "with --code, the seeds the bot plays it on, 1 to 16 (5)",
              [&options](const std::string& value) {
                  return engine::readWholeInto(value, 1, StageCheckResult::MAX_SEEDS, options.seeds);
              });
}

std::string parseStageRunOptions(int argc, char** argv, int first, StageRunOptions& options) {
    engine::OptionTable table;
    addStageRunOptions(table, options);
    return table.parse(engine::OptionTable::words(argc, argv, first));
}

// The stage number is added to the seed, so a stage gets the same seed whether it is played alone
// or in a full run: with seed 1, stage index 4 plays on seed 5. The setup lines run from choosing
// the mode to loading the stage, and the state change that begins play comes last.
StageResult playStage(const std::string& set, int stage, const StageRunOptions& options) {
    const std::string setup = "seed " + std::to_string(options.seed + static_cast<unsigned>(stage)) +
                              "\nstart\npush GC mySetGameMode " + layoutOf(set) + " " + options.difficulty +
                              "\nset Global.lifeNum 3\npush GC loadStage " + std::to_string(stage) +
                              "\npush GC setCurrentGameState PLAY_____START";
    // The limit is in frames, at 60 a second: 20 minutes become 72000.
    StageResult result = playWithBot(
        setup, nullptr, static_cast<long>(options.maxMinutes * 60.0 * 60.0),
        [](const GC& gc) {
            const GC::GameState state = gc.m_CurrentGameState;
            return state == GC::GameState::CLEAR_____START       ? AfterFrame::CLEARED
                   : state == GC::GameState::GAME_OVER_____START ? AfterFrame::LOST
                                                                 : AfterFrame::GO_ON;
        },
        [](GC& gc) {
            gc.restartProcess();
            gc.setCurrentGameState(GC::GameState::PLAY_____START);
        });
    // The setup script is the only place the bot run meets the set and the stage, so the result is
    // labelled here for direct callers.
    result.set = set;
    result.stage = stage;
    return result;
}

namespace {

// A stop signal, while the games play, is the parent's to answer: a child ended by it cannot
// remove its data folder, so the parent ends the children and removes their folders itself.
// The children take the signals as the program found them.
class StopWhilePlaying {
public:
    StopWhilePlaying() {
        // The earlier actions must be saved before install() replaces them, or there would be
        // nothing to go back to.
        for (int k = 0; k < 2; ++k) sigaction(SIGNALS[k], nullptr, &m_Before[k]);
        StopSignals::install();
    }
    ~StopWhilePlaying() { restore(); }
    StopWhilePlaying(const StopWhilePlaying&) = delete;
    StopWhilePlaying& operator=(const StopWhilePlaying&) = delete;

    // Called by the destructor in the parent and directly by each child after the fork. Doing it
    // twice is harmless, as it only sets the saved actions again.
    void restore() const {
        for (int k = 0; k < 2; ++k) sigaction(SIGNALS[k], &m_Before[k], nullptr);
    }

private:
    // Entry k of SIGNALS belongs to entry k of m_Before, so the two arrays and the loops over them
    // must keep the same length.
    static constexpr int SIGNALS[2] = {SIGINT, SIGTERM};
    struct sigaction m_Before[2] = {};
};

void waitForChild(pid_t pid) {
    int status = 0;
    // A signal can break off the wait, which is then tried again. If it was a stop signal the
    // child is told to end first, so the parent does not sit through the rest of its game.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        if (StopSignals::received() != 0) kill(pid, SIGTERM);
    }
}

// The children still playing, ended and waited for.
void endChildren(const std::vector<Child>& running) {
    // All are signalled before the first wait, so they shut down side by side and not one after
    // another.
    for (const Child& child : running) kill(child.pid, SIGTERM);
    for (const Child& child : running) {
        close(child.readFd);
        waitForChild(child.pid);
    }
}

// Plays `results.size()` games, each in a child process of its own (the game keeps its state
// in statics), `jobs` at a time; `done` hears each as it ends, in order. `progress` is told of
// each game collected. At a stop signal the games still playing are ended and the rest not
// started (StopSignals::received() says so).
void playInChildren(std::vector<StageResult>& results, int jobs, const std::function<StageResult(size_t)>& play,
                    const std::function<void(size_t)>& done, Progress* progress) {
    // The children's data folders go inside one of the run's own, removed however the run ends.
    const TemporaryFolder runFolder;
    // Set up before the first fork, so no child is running while a stop signal would still be
    // handled the old way.
    const StopWhilePlaying stop;
    std::vector<Child> running;
    size_t next = 0;
    size_t collected = 0;
    long notCleared = 0;
    while (next < results.size() || !running.empty()) {
        // Tops up the running children to `jobs`, which must be at least 1: otherwise nothing is
        // started and there is no front child to collect below.
        while (next < results.size() && static_cast<int>(running.size()) < jobs && StopSignals::received() == 0) {
            int fds[2];
            if (pipe(fds) != 0) return;
            // Text still in the stdio buffers would be copied into the child and could be printed
            // twice.
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid == 0) {
                // Without this the child would keep the parent's handlers, and the SIGTERM sent to
                // end it would not act as it did when the program started.
                stop.restore();
                setenv("TMPDIR", runFolder.path().c_str(), 1);
                close(fds[0]);
                // `next` is the child's own copy, fixed at the fork, so the parent may count on
                // without disturbing it.
                const StageResult r = play(next);
                char line[128];
                // Only these five fields travel, for example "1 83.2500 1.4000 1 6". The set and
                // the stage do not, so the parent has to label its slots itself.
                const int length = std::snprintf(line, sizeof(line), "%d %.4f %.4f %d %d\n", r.cleared ? 1 : 0,
                                                 r.seconds, r.firstBreakSeconds, r.attempts, r.mostBalls);
                // The child must leave through _exit: returning would run the destructor of
                // runFolder, which belongs to the parent, and carry on with the parent's loop. The
                // short line fits in the pipe, so a finished child can exit even while the parent
                // is still reading from an older one.
                if (write(fds[1], line, static_cast<size_t>(length)) != length) _exit(3);
                _exit(0);
            }
            // The parent's copy of the write end must go before the next fork. If it stayed open
            // here or in a later child, readResult would never see end of file.
            close(fds[1]);
            running.push_back({pid, fds[0], next});
            ++next;
        }
        if (StopSignals::received() != 0) {
            endChildren(running);
            return;
        }
        // Collect the oldest child: results stay in order and the pipe never fills up.
        Child child = running.front();
        running.erase(running.begin());
        // Blocks until this child is done. A younger child that finishes earlier keeps its place
        // among the `jobs` until its turn comes.
        readResult(child.readFd, results[child.index]);
        close(child.readFd);
        // A stop may have arrived during the read. The child has not been waited for yet, so its
        // pid cannot have passed to another process.
        if (StopSignals::received() != 0) kill(child.pid, SIGTERM);
        waitForChild(child.pid);
        // After a stop the game just collected is not reported to `progress` or `done`, as it may
        // have been cut short.
        if (StopSignals::received() != 0) {
            endChildren(running);
            return;
        }
        notCleared += results[child.index].cleared ? 0 : 1;
        if (progress) progress->update(static_cast<long>(++collected), notCleared);
        if (done) done(child.index);
    }
    if (progress) progress->finish();
}

}  // namespace

// The slots are labelled with set and stage before any game starts, so a slot whose child sent
// nothing still names its stage in the report. The default options make 4 sets of 108 stages, 432
// games.
std::vector<StageResult> runStages(const StageRunOptions& options) {
    std::vector<StageResult> results;
    for (const std::string& set : options.sets) {
        for (int s = options.firstStage; s <= options.lastStage; ++s) {
            StageResult r;
            r.set = set;
            r.stage = s;
            results.push_back(r);
        }
    }
    Progress progress = Progress::onStandardError({"stages", "", "not cleared"}, static_cast<long>(results.size()));
    // The lambda runs in the child and reads the label from its copy of the results.
    playInChildren(
        results, options.jobs,
        [&](size_t k) { return playStage(results[k].set, results[k].stage, options); }, nullptr, &progress);
    return results;
}

StageCheckResult checkGrid(const StageRunOptions& options,
                           const std::function<void(int seed, const StageResult&)>& onSeed) {
    StageCheckResult check;
    check.seeds = options.seeds;
    // With nothing to break there is nothing to clear, so the verdict is given without playing a
    // game.
    if (options.grid.breakableBlocks() == 0) {
        check.verdict = StageCheckResult::Verdict::NO_BREAKABLE;
        return check;
    }
    std::vector<StageResult> results(static_cast<size_t>(options.seeds));
    // Game k plays on seed `options.seed` + k. The second lambda runs in the parent once the slot
    // is filled, and puts the seed's index where a stage number would be.
    playInChildren(
        results, options.jobs,
        [&](size_t k) {
            return playGrid(options.grid, options.seed + static_cast<unsigned>(k), StageCheckResult::GIVE_UP_FRAMES);
        },
        [&](size_t k) {
            results[k].set = "custom";
            results[k].stage = static_cast<int>(k);
            if (onSeed) onSeed(static_cast<int>(k), results[k]);
        },
        nullptr);
    std::vector<double> clears;
    for (const StageResult& r : results) {
        // Back from seconds to frames. The pipe carries four decimals, so 1001 frames arrive as
        // 16.6833 seconds, which gives 1000.998 and is rounded to 1001 below.
        if (r.cleared) clears.push_back(r.seconds * 60.0);
    }
    check.cleared = static_cast<int32_t>(clears.size());
    std::sort(clears.begin(), clears.end());
    // Median and slowest cover the cleared seeds alone, and keep their initial values when there
    // are none.
    if (!clears.empty()) {
        check.medianFrames = static_cast<int32_t>(std::lround(median(clears)));
        check.slowestFrames = static_cast<int32_t>(std::lround(clears.back()));
    }
    // One seed not cleared is enough to refuse the stage. So is a check on fewer than MIN_SEEDS
    // seeds, even if each of them was cleared.
    check.verdict = check.cleared == check.seeds && check.seeds >= StageCheckResult::MIN_SEEDS
                        ? StageCheckResult::Verdict::CLEARABLE
                        : StageCheckResult::Verdict::NOT_CLEARED;
    return check;
}

// The number shown is the seed's place in the check, counted from 1, not the random seed itself.
void printSeedLine(int seed, const StageResult& result) {
    std::printf("seed %d: %s after %s of play, %d attempt%s\n", seed + 1, result.cleared ? "cleared" : "NOT cleared",
                StageCheckResult::formatFrames(static_cast<int32_t>(result.seconds * 60.0)).c_str(), result.attempts,
                result.attempts == 1 ? "" : "s");
    std::fflush(stdout);
}

void printCheckReport(const StageCheckResult& result) {
    std::printf("%s\n", result.explain().c_str());
    // Indexed by the verdict's numeric value, so the names must stay in the order of the enum, and
    // a new verdict needs its name at the matching place.
    static const char* const VERDICTS[] = {"UNCHECKED", "CLEARABLE", "NO_BREAKABLE", "NOT_CLEARED"};
    std::printf("{\"check\":{\"verdict\":\"%s\",\"seeds\":%d,\"cleared\":%d,\"medianFrames\":%d,"
                "\"slowestFrames\":%d}}\n",
                VERDICTS[static_cast<int>(result.verdict)], result.seeds, result.cleared, result.medianFrames,
                result.slowestFrames);
    std::fflush(stdout);
}

void printStageReport(const std::vector<StageResult>& results) {
    std::printf("%-12s %5s %8s %10s %11s %9s %10s\n", "set", "stage", "cleared", "seconds", "first break",
                "attempts", "most balls");
    for (const StageResult& r : results) {
        std::printf("%-12s %5d %8s %10.1f %11.1f %9d %10d\n", r.set.c_str(), r.stage + 1, r.cleared ? "yes" : "NO",
                    r.seconds, r.firstBreakSeconds, r.attempts, r.mostBalls);
    }
    printSetSummaries(results);
    std::printf("{\"stages\":[");
    for (size_t k = 0; k < results.size(); ++k) {
        const StageResult& r = results[k];
        // "level" is the number the player sees and "stage" the index from 0, so the first stage
        // has level 1 and stage 0. The comma goes before each entry but the first, which keeps an
        // empty list valid.
        std::printf("%s{\"set\":\"%s\",\"level\":%d,\"stage\":%d,\"cleared\":%s,\"seconds\":%.2f,\"firstBreakSeconds\":%.2f,"
                    "\"attempts\":%d,\"mostBalls\":%d}",
                    k == 0 ? "" : ",", r.set.c_str(), r.stage + 1, r.stage, r.cleared ? "true" : "false", r.seconds,
                    r.firstBreakSeconds, r.attempts, r.mostBalls);
    }
    const long cleared = std::count_if(results.begin(), results.end(), [](const StageResult& r) { return r.cleared; });
    std::printf("],\"cleared\":%ld,\"total\":%zu}\n", cleared, results.size());
}
