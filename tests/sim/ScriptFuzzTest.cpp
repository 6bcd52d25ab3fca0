// Random scenario lines against the running game: whatever a line says, it runs or is refused
// with a "line N:" message, in bounded time, and never breaks the game (under ASan and UBSan
// in the sanitizer build). The lines are made from the runner's own commands, keys,
// operations and buttons, with numbers from the edges of every range: nan, infinities,
// 2^31, 1e300, negatives, fractions, words that are no number.
//
// BRICKSTORM_FUZZ_SEED and BRICKSTORM_FUZZ_LINES change the run; BRICKSTORM_FUZZ_VERBOSE=1
// prints every line as it runs, so a crash can be replayed as a script.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "sim/HeadlessScenarioHost.h"
#include "sim/KeyRegistry.h"
#include "sim/OperationRegistry.h"
#include "sim/ScenarioRunner.h"

namespace {

// Several entries come in pairs around a limit, such as 2147483647 and 2147483648, or 4294967295
// and 4294967296. The same pool feeds coordinates, seeds, times and key values, so a number that
// is fine for one command is often out of range for another.
const std::vector<std::string> NUMBERS = {
    "0",   "1",     "-1",   "2",    "3",          "5",          "0.5",         "-0.25",      "7",
    "11",  "12",    "21",   "22",   "45",         "50",         "91",          "99",         "100",
    "107", "108",   "200",  "540",  "800",        "1079",       "1800",        "2400",       "16384",
    "16385", "65536", "1e6", "-1e6", "1000001",   "2147483647", "2147483648",  "-2147483649", "4294967295",
    "4294967296", "1e12", "1e300", "-1e300", "nan", "-nan",    "inf",         "-inf",       "1e-300",
    "abc", "0x10",  "3.5",  "1767225600", "253402300800", "\"LEVEL 3\"", "-0"};
// Durations that run quickly when valid, and every kind of invalid one.
const std::vector<std::string> DURATIONS = {"0",  "1",    "2",     "5",   "20",  "0.25", "0.5",     "-5",
                                            "-1", "1e300", "nan", "inf", "2.5", "abc",  "5184001", "86400.5"};
// Real arguments of several commands mixed with words that fit none, so a line can be right in one
// place and wrong in the next.
const std::vector<std::string> WORDS = {"on",    "off",   "flaky", "fill",  "0.5",           "latency", "1",
                                        "close", "player", "never", "fail-load", "interstitial", "banner", "x",
                                        "",      "set",   "advance", "NORMAL", "MORE_BRICKS", "PLAY_____PLAYING"};
const std::vector<std::string> KEYS = {"LEFT", "RIGHT", "A", "D", "SPACE", "ENTER", "ESCAPE", "P", "PAD_START", "Q"};
// The last two are not comparison operators in the usual spelling.
const std::vector<std::string> COMPARISONS = {"==", "!=", "<", "<=", ">", ">=", "=>", "~"};

// Builds the lines from one random stream that runs on across games. The key pointers belong to
// the current game's registry, so learn has to be called after each start and before line.
// beforeStart uses only numbers and words, which makes it usable while no game has started.
class LineMaker {
public:
    // The same seed gives the same lines again in the same build. Another standard library may map
    // the generator's output to choices differently.
    explicit LineMaker(uint32_t seed) : m_Random(seed) {}

    // What the game offers right now: keys and operations exist only once it has started.
    void learn(const ScenarioRunner& runner, engine::Engine& engine, KeyRegistry& keys) {
        m_Keys.clear();
        // The chosen key pointed into the registry of the game before, which is gone by now.
        m_Key = nullptr;
        for (const KeyRegistry::Key* key : keys.allKeys()) m_Keys.push_back(key);
        m_Operations = runner.operations().names();
        m_Buttons.clear();
        // Collected once per game, so a button that is created later is not among the names to
        // tap.
        for (const auto& object : engine.scene().objects()) {
            if (object->getComponent<engine::Button>() != nullptr) m_Buttons.push_back(object->name());
        }
    }

    // From 0 to 3 lines, so some games start with nothing but the defaults.
    size_t setupLines() { return pick(4); }

    std::string beforeStart() {
        switch (pick(6)) {
            case 0: return "screen " + number() + " " + number();
            case 1: return "safe-area " + number() + " " + number() + " " + number() + " " + number();
            case 2: return "seed " + number();
            case 3: return "clock " + std::string(pick(2) ? "set " : "advance ") + number();
            case 4: return "editor " + word();
            default: return "ads " + word() + " " + word();
        }
    }

    // The number of cases sets the weight: out of 26 choices, set has four and push has three,
    // because those two reach most deeply into the game's state.
    std::string line() {
        switch (pick(26)) {
            case 0: return "frames " + duration();
            case 1: return "wait " + duration();
            case 2: return "touch-down " + number() + " " + number();
            case 3: return "touch-move " + number() + " " + number();
            case 4: return "touch-down-world " + number() + " " + number();
            case 5: return "touch-move-world " + number() + " " + number();
            case 6: return "touch-up";
            case 7: return pick(2) ? "escape" : "right-click";
            // Without buttons, and otherwise one time in eight, the tap names a word instead of a
            // button.
            case 8: return "tap " + (m_Buttons.empty() || pick(8) == 0 ? word() : m_Buttons[pick(m_Buttons.size())]);
            case 9: return "bot " + (pick(3) ? std::string(pick(2) ? "on" : "off") : word());
            case 10: return "ads " + word() + " " + word() + (pick(2) ? " " + word() : "");
            case 11: return "clock " + std::string(pick(2) ? "set " : "advance ") + number();
            case 12:
            case 13:
            case 14: return push();
            case 15: return std::string(pick(2) ? "app-pause" : "app-resume");
            case 16: return "app-quit";
            case 17:
            case 18:
            case 19:
            case 20: return "set " + key() + " " + value();
            case 21: return "print " + (pick(2) ? key() : std::string());
            case 22: return pick(4) ? "expect " + key() + " " + comparison() + " " + value() : "dump-field";
            case 23: return "run-until " + key() + " " + comparison() + " " + value() + " " + duration();
            // Three times in four this is a setup command sent to a game that is already running.
            case 24: return pick(3) ? beforeStart() : keyLine();
            // Puts a word where the command belongs. For "set" that makes a real command with its
            // value missing, as in "set 45".
            default: return word() + " " + number();
        }
    }

private:
    // The count must be at least 1, since 0 - 1 wraps round to the largest size_t and the index
    // would run off the list. Callers therefore check the lists that may be empty before they pick
    // from them.
    size_t pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(m_Random); }
    std::string number() { return NUMBERS[pick(NUMBERS.size())]; }
    std::string duration() { return DURATIONS[pick(DURATIONS.size())]; }
    std::string word() { return WORDS[pick(WORDS.size())]; }
    std::string keyLine() {
        const char* commands[] = {"key ", "key-down ", "key-up "};
        return commands[pick(3)] + KEYS[pick(KEYS.size())];
    }
    std::string comparison() { return COMPARISONS[pick(COMPARISONS.size())]; }

    // A key by its written name, slotted ones with a slot inside or just outside the pool.
    std::string key() {
        if (m_Keys.empty() || pick(20) == 0) return word();
        m_Key = m_Keys[pick(m_Keys.size())];
        std::string name = m_Key->name;
        const size_t slot = name.find("[]");
        if (slot != std::string::npos) {
            // For a pool of 800 slots the choices are 0, 1, 799, 800, -1 and a random slot from 0
            // to 799, so two of the six lie outside the pool.
            const int slots = m_Key->slots;
            const int choices[] = {0, 1, slots - 1, slots, -1, static_cast<int>(pick(static_cast<size_t>(slots)))};
            // Goes in just after the opening bracket, which turns "[]" into "[799]".
            name.insert(slot + 1, std::to_string(choices[pick(6)]));
        }
        return name;
    }

    // A value for the key just chosen: one of its names, or a number.
    std::string value() {
        // No key has been chosen at the start of a game, and many keys have no names, so both are
        // checked before picking. Even a key with names gets a plain number half the time.
        if (m_Key != nullptr && !m_Key->enumNames.empty() && pick(2)) return m_Key->enumNames[pick(m_Key->enumNames.size())];
        return number();
    }

    std::string push() {
        if (m_Operations.empty()) return "push " + word() + " " + word();
        std::string line = "push " + m_Operations[pick(m_Operations.size())];
        // From 0 to 3 arguments whatever the operation needs, so missing and surplus arguments are
        // tried as well.
        const size_t args = pick(4);
        for (size_t k = 0; k < args; ++k) line += " " + (pick(4) == 0 ? word() : number());
        return line;
    }

    std::mt19937 m_Random;
    // Not owned: the registry inside the runner holds the keys, and these pointers are good only
    // while that runner lives.
    std::vector<const KeyRegistry::Key*> m_Keys;
    const KeyRegistry::Key* m_Key = nullptr;
    std::vector<std::string> m_Operations;
    std::vector<std::string> m_Buttons;
};

// The fallback serves a variable that is unset or empty. Text that does not begin with a number
// reads as 0, not as the fallback.
long environmentNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

TEST(ScriptFuzz, RandomLinesRunOrAreRefusedWithALineNumberAndNeverHang) {
    const auto seed = static_cast<uint32_t>(environmentNumber("BRICKSTORM_FUZZ_SEED", 1));
    const long totalLines = environmentNumber("BRICKSTORM_FUZZ_LINES", 3000);
    const bool verbose = environmentNumber("BRICKSTORM_FUZZ_VERBOSE", 0) != 0;
    // Starting afresh keeps one app-quit or odd setting from shaping the whole run. A game takes
    // 151 to 154 lines with its setup and start, so the default 3000 lines need 20 games.
    constexpr long LINES_PER_GAME = 150;
    // A line may run at most a second of play; far longer in wall time is a hang.
    constexpr double SLOWEST_ACCEPTABLE = 20.0;

    LineMaker maker(seed);
    long lines = 0;
    long refused = 0;
    long games = 0;
    double slowest = 0.0;
    std::string slowestLine;
    const auto begin = std::chrono::steady_clock::now();
    // Setup and start lines count too, but the total is not checked between them, so a run may end
    // up to 3 lines over.
    while (lines < totalLines) {
        HeadlessScenarioHost host;
        std::ostringstream out;
        std::ostringstream err;
        ScenarioRunner runner(host, out, err);
        ++games;
        if (verbose) std::printf("# game %ld\n", games);
        int lineNumber = 0;
        // Line numbers begin again at 1 in each game, because the runner is new and the refusal
        // has to name the number it was given.
        auto run = [&](const std::string& line) {
            ++lineNumber;
            ++lines;
            // Flushed before the line runs, so that the line which brings the process down is
            // already printed.
            if (verbose) std::printf("%s\n", line.c_str()), std::fflush(stdout);
            // The error stream keeps growing through the game. Remembering its length lets the
            // text after it be taken as this line's own message.
            const size_t errBefore = err.str().size();
            const auto start = std::chrono::steady_clock::now();
            const bool ok = runner.runLine(line, lineNumber);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (seconds > slowest) {
                slowest = seconds;
                slowestLine = line;
            }
            EXPECT_LT(seconds, SLOWEST_ACCEPTABLE) << line;
            const std::string said = err.str().substr(errBefore);
            if (!ok) {
                ++refused;
                const std::string prefix = "line " + std::to_string(lineNumber) + ": ";
                EXPECT_EQ(said.rfind(prefix, 0), 0u) << "refused without saying so: " << line << " -> '" << said << "'";
                // At least two characters have to follow the prefix, so a line break alone does
                // not pass as a reason.
                EXPECT_GT(said.size(), prefix.size() + 1) << line;
            }
            // Output is not checked, and emptying it keeps a long game from piling up text.
            out.str("");
        };
        const size_t setup = maker.setupLines();
        for (size_t k = 0; k < setup; ++k) run(maker.beforeStart());
        // The start has to succeed even after refused setup lines, since a refusal leaves the
        // settings as they were.
        run("start");
        ASSERT_TRUE(runner.started()) << err.str();
        // Has to come before the first line of play, because the pointers from the previous game
        // are no longer valid.
        maker.learn(runner, host.engine(), runner.keys());
        for (long k = 0; k < LINES_PER_GAME && lines < totalLines; ++k) run(maker.line());
        // Stops after the game that failed, so the report ends close to the trouble instead of
        // going on with new games.
        if (::testing::Test::HasFailure()) break;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // The seed and the refused count go into the summary so that a run can be repeated, and so
    // that one in which nearly everything was refused is easy to notice.
    std::printf("script fuzz: seed %u, %ld lines in %ld games, %ld refused, %.1f s, slowest line %.3f s (%s)\n", seed,
                lines, games, refused, seconds, slowest, slowestLine.c_str());
}

}  // namespace
