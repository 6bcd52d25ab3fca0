#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "sim/KeyRegistry.h"
#include "sim/OperationRegistry.h"

class ScenarioHost;

// Runs a line-oriented scenario against the game: one command a line, '#' starts a comment.
// Failed expectations are reported and counted; any other error stops the run.
class ScenarioRunner {
public:
    ScenarioRunner(ScenarioHost& host, std::ostream& out, std::ostream& err);

    // The longest a script may run in one command: a day of play.
    static constexpr double MAX_SECONDS = 24.0 * 60.0 * 60.0;
    static constexpr double MAX_FRAMES = MAX_SECONDS * 60.0;

    // "" when `path` names a scenario file that can be read, else why not. "-" is standard input.
    static std::string checkScriptFile(const std::string& path);

    // Returns the process exit code: 0 when every expectation held, 1 when one failed, 2 for
    // an error in the script itself.
    int run(std::istream& script);
    // One command; false stops the run (the error has been printed).
    bool runLine(const std::string& line, int lineNumber);

    int failedExpectations() const { return m_Failed; }
    bool started() const { return m_Started; }
    KeyRegistry& keys() { return m_Keys; }
    const OperationRegistry& operations() const { return m_Operations; }

    // Extra commands of other subsystems: the handler returns an error or "".
    using Command = std::function<std::string(const std::vector<std::string>& words)>;
    void addCommand(const std::string& name, Command command);
    // Called before every frame the scenario runs (the autoplay bot hangs here).
    void addFrameHook(std::function<void()> hook) { m_FrameHooks.push_back(std::move(hook)); }

    // Runs frames, ending early once the run is stopped.
    void stepFrames(long frames);
    // Ends the run: no frame runs after this and no line after the one under way, whose
    // waiting ends at once. A frame hook calls it when the window is closed or the program
    // is asked to end; run() then returns what the lines so far gave.
    void stop() { m_Stopped = true; }
    bool stopped() const { return m_Stopped; }

private:
    bool fail(int lineNumber, const std::string& message);
    bool requireStarted(int lineNumber);
    bool evaluate(const std::string& keyText, const std::string& op, const std::string& valueText, bool& holds,
                  std::string& actual, std::string& error);
    std::string printKeys(const std::vector<std::string>& names, std::string& error);

    ScenarioHost& m_Host;
    std::ostream& m_Out;
    std::ostream& m_Err;
    KeyRegistry m_Keys;
    OperationRegistry m_Operations;
    std::vector<std::pair<std::string, Command>> m_Commands;
    std::vector<std::function<void()>> m_FrameHooks;
    bool m_Started = false;
    bool m_Stopped = false;
    int m_Failed = 0;
};
