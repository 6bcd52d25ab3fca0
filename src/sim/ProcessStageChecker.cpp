/*
 * Checks a stage by running the simulator as a child process and reading its standard output
 * through a pipe on a worker thread. The caller's thread starts and cancels; the worker spawns the
 * child, counts seeds as their lines arrive, stores the report and raises the finished flag last.
 * The two share atomics for progress, cancelling and the child's process id, and a mutex guards
 * the result. A new start first ends the run before it.
 */
#include "sim/ProcessStageChecker.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "game/MyStages/StageCode.h"

extern char** environ;

ProcessStageChecker::ProcessStageChecker(std::string simulator) : m_Simulator(std::move(simulator)) {}

ProcessStageChecker::~ProcessStageChecker() { cancel(); }

std::string ProcessStageChecker::defaultSimulator() {
    // A variable that is set but empty counts as not set.
    if (const char* named = std::getenv("BRICKSTORM_SIM"); named != nullptr && *named != '\0') return named;
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "brickstorm-sim";
    if (self.filename() == "brickstorm-sim") return self.string();
    return (self.parent_path() / "brickstorm-sim").string();
}

void ProcessStageChecker::start(const StageGrid& grid, int seeds) {
    // The old worker must be joined before the fields are reset, or it could still write to them,
    // and assigning to a thread that is still joinable would end the program.
    cancel();
    m_Cancelled = false;
    m_Finished = false;
    m_SeedsDone = 0;
    {
        std::lock_guard<std::mutex> lock(m_ResultLock);
        m_Result = StageCheckResult{};
    }
    m_Worker = std::thread(&ProcessStageChecker::run, this, StageCode::encode(grid), seeds);
}

StageCheckResult ProcessStageChecker::result() const {
    std::lock_guard<std::mutex> lock(m_ResultLock);
    return m_Result;
}

void ProcessStageChecker::cancel() {
    // The flag goes up before the process id is read, while the worker stores the id before it
    // reads the flag. Whichever comes second sees the other, so a child spawned during a cancel
    // still gets its signal.
    m_Cancelled = true;
    const int pid = m_ChildPid.load();
    // The simulator and the seeds it plays in processes of its own are one process group:
    // all of them end, and the pipe they share closes at once.
    if (pid > 0) ::kill(-pid, SIGTERM);
    if (m_Worker.joinable()) m_Worker.join();
}

bool ProcessStageChecker::parseReport(const std::string& line, int seeds, StageCheckResult& into) {
    // Fifteen characters at most are read, which leaves room for the closing zero.
    char verdict[16] = {};
    int count = 0;
    int cleared = 0;
    int median = 0;
    int slowest = 0;
    if (std::sscanf(line.c_str(),
                    "{\"check\":{\"verdict\":\"%15[A-Z_]\",\"seeds\":%d,\"cleared\":%d,\"medianFrames\":%d,"
                    "\"slowestFrames\":%d}}",
                    verdict, &count, &cleared, &median, &slowest) != 5 ||
        count != seeds) {
        return false;
    }
    const std::string v = verdict;
    // Any word other than the two named here counts as not cleared.
    into.verdict = v == "CLEARABLE"      ? StageCheckResult::Verdict::CLEARABLE
                   : v == "NO_BREAKABLE" ? StageCheckResult::Verdict::NO_BREAKABLE
                                         : StageCheckResult::Verdict::NOT_CLEARED;
    into.seeds = count;
    into.cleared = cleared;
    into.medianFrames = median;
    into.slowestFrames = slowest;
    return true;
}

void ProcessStageChecker::run(std::string code, int seeds) {
    int fds[2];
    if (::pipe(fds) != 0) {
        m_Finished = true;
        return;
    }
    const std::string seedText = std::to_string(seeds);
    // hardware_concurrency may return 0, which becomes one job; with 8 cores and 5 seeds it is 5
    // jobs. The clamp needs seeds to be at least 1.
    const std::string jobs = std::to_string(std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, seeds));
    std::vector<std::string> words = {m_Simulator, "stages", "--code", code, "--bot", "--seeds", seedText, "--jobs", jobs};
    std::vector<char*> argv;
    // These pointers lead into the strings of words, which must stay unchanged until the spawn.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // With group 0 the child leads a new process group whose id is its own process id, which is
    // what lets a signal to -pid reach its children too.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, m_Simulator.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "brickstorm: cannot run %s for the check: %s\n", m_Simulator.c_str(), std::strerror(spawned));
        ::close(fds[0]);
        m_Finished = true;
        return;
    }
    m_ChildPid = pid;
    if (m_Cancelled) ::kill(-pid, SIGTERM);
    std::string pending;
    char buffer[512];
    StageCheckResult report;
    bool reported = false;
    // read returns 0 only once every write end is closed, so this process had to close its own
    // copy after the spawn.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof(buffer))) > 0;) {
        pending.append(buffer, static_cast<size_t>(n));
        // A read can stop in the middle of a line: the loop takes the complete ones and keeps the
        // rest for the next read.
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            if (line.rfind("seed ", 0) == 0) ++m_SeedsDone;
            if (parseReport(line, seeds, report)) reported = true;
        }
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    m_ChildPid = -1;
    if (reported && !m_Cancelled) {
        std::lock_guard<std::mutex> lock(m_ResultLock);
        m_Result = report;
    }
    // Raised after the result is stored, so a caller who sees it finds the final result.
    m_Finished = true;
}
