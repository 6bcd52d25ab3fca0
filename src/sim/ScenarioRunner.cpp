/*
 * Runs a scenario script line by line against the engine of a host. run hands each line to
 * runLine, which splits it into words and tries the set-up commands, then the registered ones,
 * then those that need a started game. Values are read and written through m_Keys, and game time
 * moves on by stepping frames. A line that can't be carried out ends the run, while an expectation
 * that doesn't hold is counted and the script goes on. Once m_Stopped is set, waiting loops and
 * the run itself end early.
 */
#include "sim/ScenarioRunner.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>

#include "engine/Engine.h"
#include "engine/NumberText.h"
#include "sim/FieldDump.h"
#include "sim/GameScripting.h"
#include "sim/ScenarioHost.h"

namespace {

// Words are separated by blanks; a word that opens with a double quote runs to the closing
// quote, blanks and all, so a text can be written as "LEVEL 38".
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        // The cast matters: isspace is undefined for the negative values a plain char can have for
        // bytes above 127.
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        size_t end = i;
        if (line[i] == '"') {
            // The quotes stay part of the word, to be taken off when a text is compared: "LEVEL
            // 38" comes out as one word of ten characters. A quote that is never closed takes the
            // rest of the line.
            end = line.find('"', i + 1);
            end = end == std::string::npos ? line.size() : end + 1;
        } else {
            while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
        }
        words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

// The return value tells whether the operator is known; the outcome goes to `holds`, which is left
// alone for an unknown one. Equality is exact, with no tolerance.
bool compareValues(double actual, const std::string& op, double expected, bool& holds) {
    if (op == "==") holds = actual == expected;
    else if (op == "!=") holds = actual != expected;
    else if (op == "<") holds = actual < expected;
    else if (op == "<=") holds = actual <= expected;
    else if (op == ">") holds = actual > expected;
    else if (op == ">=") holds = actual >= expected;
    else return false;
    return true;
}

}  // namespace

// The game's commands are registered here, before any start, while the keys and operations follow
// in the start command.
ScenarioRunner::ScenarioRunner(ScenarioHost& host, std::ostream& out, std::ostream& err)
    : m_Host(host), m_Out(out), m_Err(err) {
    registerGameCommands(*this, host);
}

// Gives "" when the script can be opened, else the reason. "-" passes without a look at the disk.
// The status call with an error code doesn't throw, and a path whose status can't be read is
// reported as not there.
std::string ScenarioRunner::checkScriptFile(const std::string& path) {
    if (path == "-") return "";
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) return "no scenario file '" + path + "'";
    // Tested apart from opening, since on some platforms a stream opens on a folder without
    // complaint.
    if (std::filesystem::is_directory(status)) return "'" + path + "' is a folder, not a scenario file";
    if (!std::ifstream(path)) return "cannot read the scenario file '" + path + "'";
    return "";
}

// runLine takes the first match, so a second command under the same name is not reached. Nor is
// one named like a set-up command, such as "seed", but one named like a later command, such as
// "frames", takes its place.
void ScenarioRunner::addCommand(const std::string& name, Command command) {
    m_Commands.emplace_back(name, std::move(command));
}

// The result is always false, so a caller can report and give up in one return statement.
bool ScenarioRunner::fail(int lineNumber, const std::string& message) {
    m_Err << "line " << lineNumber << ": " << message << "\n";
    return false;
}

bool ScenarioRunner::requireStarted(int lineNumber) {
    if (m_Started) return true;
    return fail(lineNumber, "the game has not been started (use 'start' first)");
}

void ScenarioRunner::stepFrames(long frames) {
    engine::Engine& engine = m_Host.engine();
    for (long f = 0; f < frames && !m_Stopped; ++f) {
        for (auto& hook : m_FrameHooks) hook();
        // Checked again because a stop made during the hooks must keep this frame from running.
        if (m_Stopped) return;
        engine.step();
    }
}

// False with `error` means the comparison could not be made at all: an unknown key, a bad value or
// a bad operator. A comparison that was made returns true whatever its outcome, which is in
// `holds`, with the key's present value in `actual` for the message.
bool ScenarioRunner::evaluate(const std::string& keyText, const std::string& op, const std::string& valueText,
                              bool& holds, std::string& actual, std::string& error) {
    KeyRegistry::Resolved resolved;
    if (!m_Keys.resolve(keyText, resolved, error)) return false;
    if (resolved.key->kind == KeyRegistry::Kind::STRING) {
        const std::string value = resolved.key->getText(resolved.slot);
        const std::string expectedText = KeyRegistry::unquote(valueText);
        if (op == "==") holds = value == expectedText;
        else if (op == "!=") holds = value != expectedText;
        else {
            error = "a text compares only with == or !=";
            return false;
        }
        actual = m_Keys.format(resolved);
        return true;
    }
    double expected = 0.0;
    if (!m_Keys.parseValue(*resolved.key, valueText, expected, error)) return false;
    double value = resolved.key->get(resolved.slot);
    // A float key is compared as the float the game holds, so "== 26.38" means 26.38f.
    if (resolved.key->kind == KeyRegistry::Kind::FLOAT) expected = static_cast<float>(expected);
    if (!compareValues(value, op, expected, holds)) {
        error = "unknown comparison '" + op + "' (use == != < <= > >=)";
        return false;
    }
    actual = m_Keys.formatValue(*resolved.key, value);
    return true;
}

// Builds one JSON object, of the named keys or, with no names, of all the plain ones. An unknown
// name gives up the whole object, so callers must look at `error`, not at the text.
std::string ScenarioRunner::printKeys(const std::vector<std::string>& names, std::string& error) {
    std::string json = "{";
    bool first = true;
    auto append = [&](const std::string& name, const std::string& value) {
        // The first entry goes without a comma: a and b holding 1 and 2 give {"a":1,"b":2}.
        json += (first ? "\"" : ",\"") + name + "\":" + value;
        first = false;
    };
    if (names.empty()) {
        for (const KeyRegistry::Key* key : m_Keys.plainKeys()) append(key->name, m_Keys.formatValue(*key, key->get(0)));
    }
    for (const std::string& name : names) {
        KeyRegistry::Resolved resolved;
        if (!m_Keys.resolve(name, resolved, error)) return "";
        append(name, m_Keys.format(resolved));
    }
    return json + "}";
}

// True lets the script go on, also for blank lines and for expectations that didn't hold; false
// ends the run.
bool ScenarioRunner::runLine(const std::string& rawLine, int lineNumber) {
    // The comment is cut off before the words are split, so a # between quotes starts a comment
    // too. Without a # the whole line is kept.
    const std::string line = rawLine.substr(0, rawLine.find('#'));
    const std::vector<std::string> w = splitWords(line);
    if (w.empty()) return true;
    const std::string& command = w[0];
    engine::Engine& engine = m_Host.engine();
    std::string error;

    auto needArgs = [&](size_t count, const char* usage) {
        // The command itself is the first word, hence the one more.
        if (w.size() == count + 1) return true;
        fail(lineNumber, std::string("usage: ") + usage);
        return false;
    };
    // Every number of a command is held to what the game can take.
    auto number = [&](size_t index, engine::NumberRange range, double& out) {
        // The index is not checked here. Callers put needArgs first in the same condition, and its
        // short circuit keeps a missing word from being read.
        const std::string problem = engine::readNumber(w[index], range, out);
        if (problem.empty()) return true;
        fail(lineNumber, command + ": " + problem);
        return false;
    };
    const engine::NumberRange side{engine::Screen::MIN_SIDE, engine::Screen::MAX_SIDE, true};
    const engine::NumberRange onScreen{0, engine::Screen::MAX_SIDE, false};
    const engine::NumberRange coordinate{-KeyRegistry::MAX_FLOAT, KeyRegistry::MAX_FLOAT, false};
    const engine::NumberRange seconds{0, MAX_SECONDS, false};
    auto screenPixel = [&](double x, double y) {
        return engine::Vec2{static_cast<float>(x), static_cast<float>(y)};
    };
    auto worldToPixel = [&](double x, double y) {
        // Converted with the camera as it stands when the command is read; if the camera moves
        // later, the pixel stays.
        return engine.mainCamera().worldToScreen({static_cast<float>(x), static_cast<float>(y)});
    };

    if (command == "screen") {
        double width = 0, height = 0;
        if (!needArgs(2, "screen W H") || !number(1, side, width) || !number(2, side, height)) return false;
        if (m_Started) return fail(lineNumber, "screen must come before start");
        engine.screen().resize(static_cast<int>(width), static_cast<int>(height));
        return true;
    }
    if (command == "safe-area") {
        double x = 0, y = 0, sw = 0, sh = 0;
        if (!needArgs(4, "safe-area X Y W H") || !number(1, onScreen, x) || !number(2, onScreen, y) ||
            !number(3, onScreen, sw) || !number(4, onScreen, sh)) {
            return false;
        }
        const engine::Screen& screen = engine.screen();
        // Measured against the present screen, so a `screen` command belongs before this one. On
        // 1080 by 1920, a Y of 100 with an H of 1820 just fits, and 1821 is refused.
        if (sw <= 0 || sh <= 0 || x + sw > screen.width || y + sh > screen.height) {
            return fail(lineNumber, "safe-area: the rectangle must have an area and lie on the " +
                                        std::to_string(screen.width) + " by " + std::to_string(screen.height) + " screen");
        }
        engine.screen().safeArea = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(sw),
                                    static_cast<float>(sh)};
        return true;
    }
    if (command == "seed") {
        double seed = 0;
        // The upper bound is the largest 32-bit unsigned number, which a double holds exactly, so
        // the cast below loses nothing.
        if (!needArgs(1, "seed N") || !number(1, {0, 4294967295.0, true}, seed)) return false;
        engine.random().seed(static_cast<uint32_t>(seed));
        return true;
    }
    if (command == "log") {
        if (!needArgs(1, "log on|off") || (w[1] != "on" && w[1] != "off")) return fail(lineNumber, "usage: log on|off");
        engine.log().setEcho(w[1] == "on");
        return true;
    }
    if (command == "data-dir") {
        if (!needArgs(1, "data-dir PATH")) return false;
        m_Host.setDataFolder(w[1]);
        return true;
    }
    if (command == "editor") {
        if (!needArgs(1, "editor on|off") || (w[1] != "on" && w[1] != "off")) return fail(lineNumber, "usage: editor on|off");
        m_Host.setEditor(w[1] == "on");
        return true;
    }
    if (command == "start") {
        if (m_Started) return fail(lineNumber, "the game is already started");
        m_Host.startGame();
        // Stepped directly, not through stepFrames, so the frame hooks don't run for this frame.
        engine.step();  // start-up runs before the first frame and ends in the main menu
        m_Started = true;
        // Registered after the start-up frame; until then the commands that use keys and
        // operations are turned away by requireStarted.
        registerGameScripting(m_Keys, m_Operations);
        return true;
    }
    // Looked up before the check for a started game, so these can run before `start` and must make
    // that check themselves if they need it. A handler gets all the words, its own name first, and
    // returns "" for success.
    for (auto& [name, handler] : m_Commands) {
        if (name == command) {
            error = handler(w);
            // One the stop cut short (a tap whose frames never came) is no fault of the script.
            return error.empty() || m_Stopped ? true : fail(lineNumber, error);
        }
    }
    if (!requireStarted(lineNumber)) return false;

    if (command == "frames") {
        double frames = 0;
        if (!needArgs(1, "frames N") || !number(1, {0, MAX_FRAMES, true}, frames)) return false;
        stepFrames(static_cast<long>(frames));
        return true;
    }
    if (command == "wait") {
        double span = 0;
        if (!needArgs(1, "wait SECONDS") || !number(1, seconds, span)) return false;
        // The tiny allowance absorbs rounding in the added-up frame times. If a frame is 1/60 s, a
        // wait of 0.5 takes 30 frames; without it, a clock a hair short of the end would cost a
        // 31st.
        const double until = engine.time().realtimeSinceStartup() + span;
        while (!m_Stopped && engine.time().realtimeSinceStartup() < until - 1e-9) stepFrames(1);
        return true;
    }
    if (command == "touch-down" || command == "touch-move" || command == "touch-down-world" ||
        command == "touch-move-world") {
        double x = 0, y = 0;
        // The joined usage text is a temporary that lives to the end of the whole condition, so
        // the pointer stays valid while needArgs uses it. The coordinates may lie off the screen.
        if (!needArgs(2, (command + " X Y").c_str()) || !number(1, coordinate, x) || !number(2, coordinate, y)) {
            return false;
        }
        const bool world = command.find("world") != std::string::npos;
        const engine::Vec2 pixel = world ? worldToPixel(x, y) : screenPixel(x, y);
        // rfind from position 0 tests the start of the word, so "touch-down-world" counts as a
        // press too. No frame is stepped here; the script has to run frames for the game to see
        // it.
        if (command.rfind("touch-down", 0) == 0) m_Host.pointerDown(pixel);
        else m_Host.pointerMove(pixel);
        return true;
    }
    if (command == "touch-up") {
        if (!needArgs(0, "touch-up")) return false;
        m_Host.pointerUp();
        return true;
    }
    if (command == "escape") {
        m_Host.escapeDown();
        return true;
    }
    if (command == "key" || command == "key-down" || command == "key-up") {
        if (!needArgs(1, (command + " NAME").c_str())) return false;
        engine::Key key;
        if (!engine::keyFromName(w[1], key)) {
            std::string names;
            for (int k = 0; k < engine::KEY_COUNT; ++k) names += " " + std::string(engine::keyName(static_cast<engine::Key>(k)));
            return fail(lineNumber, "unknown key '" + w[1] + "' (keys:" + names + ")");
        }
        // A plain "key" passes both tests and queues a press and a release; the other two names
        // pass one each.
        if (command != "key-up") m_Host.keyDown(key);
        if (command != "key-down") m_Host.keyUp(key);
        return true;
    }
    if (command == "right-click") {
        m_Host.secondaryDown();
        return true;
    }
    if (command == "push") {
        if (w.size() < 3) return fail(lineNumber, "usage: push CLASS OPERATION [ARG...]");
        // Whatever follows the operation is passed on as its arguments, possibly none; the size
        // check above makes the third position valid.
        error = m_Operations.call(w[1], w[2], std::vector<std::string>(w.begin() + 3, w.end()));
        return error.empty() ? true : fail(lineNumber, "push " + w[1] + " " + w[2] + ": " + error);
    }
    if (command == "app-pause" || command == "app-resume") {
        engine.pauseApp(command == "app-pause");
        return true;
    }
    if (command == "app-quit") {
        engine.quitApp();
        return true;
    }
    if (command == "set") {
        if (!needArgs(2, "set KEY VALUE")) return false;
        KeyRegistry::Resolved resolved;
        double value = 0.0;
        if (!m_Keys.resolve(w[1], resolved, error)) return fail(lineNumber, error);
        if (!resolved.key->set) return fail(lineNumber, "key '" + w[1] + "' is read-only");
        // Parsed in full before the write below, so a refused value leaves the game as it was.
        if (!m_Keys.parseWrite(*resolved.key, w[2], value, error)) return fail(lineNumber, "set " + error);
        resolved.key->set(resolved.slot, value);
        return true;
    }
    if (command == "print") {
        const std::string json = printKeys(std::vector<std::string>(w.begin() + 1, w.end()), error);
        if (!error.empty()) return fail(lineNumber, error);
        m_Out << json << "\n";
        return true;
    }
    if (command == "dump-field") {
        if (!needArgs(0, "dump-field")) return false;
        m_Out << dumpField();
        return true;
    }
    if (command == "expect") {
        if (!needArgs(3, "expect KEY OP VALUE")) return false;
        bool holds = false;
        std::string actual;
        if (!evaluate(w[1], w[2], w[3], holds, actual, error)) return fail(lineNumber, error);
        if (!holds) {
            // A failed expectation is not an error of the script: it is counted for the result of
            // run, and the lines after it still run.
            ++m_Failed;
            m_Err << "line " << lineNumber << ": expect " << w[1] << " " << w[2] << " " << w[3]
                  << " failed: actual " << actual << "\n";
        }
        return true;
    }
    if (command == "run-until") {
        double span = 0;
        if (!needArgs(4, "run-until KEY OP VALUE MAX_SECONDS") || !number(4, seconds, span)) return false;
        const double until = engine.time().realtimeSinceStartup() + span;
        bool holds = false;
        std::string actual;
        for (;;) {
            // Tested before the first frame and before the clock, so a condition that already
            // holds takes no frames, and one that comes true in the last frame allowed still
            // counts.
            if (!evaluate(w[1], w[2], w[3], holds, actual, error)) return fail(lineNumber, error);
            if (holds || m_Stopped || engine.time().realtimeSinceStartup() >= until - 1e-9) break;
            stepFrames(1);
        }
        // A stop that cut the wait short is not held against the script.
        if (!holds && !m_Stopped) {
            ++m_Failed;
            m_Err << "line " << lineNumber << ": run-until " << w[1] << " " << w[2] << " " << w[3]
                  << " did not hold within " << w[4] << " s: actual " << actual << "\n";
        }
        return true;
    }
    return fail(lineNumber, "unknown command '" + command + "'");
}

// Returns 2 when a line could not be carried out, leaving the rest unread, 1 when the script ran
// but an expectation failed, and 0 otherwise. Blank and comment lines are counted, so the numbers
// in messages match the script's own.
int ScenarioRunner::run(std::istream& script) {
    int lineNumber = 0;
    for (std::string line; !m_Stopped && std::getline(script, line);) {
        ++lineNumber;
        if (!runLine(line, lineNumber)) return 2;
    }
    return m_Failed > 0 ? 1 : 0;
}
