#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "game/MyStages/StageChecker.h"

// The desktop's check: a worker thread runs the simulator's "stages --code CODE --bot" (which
// plays each seed in a process of its own, the game keeping its state in statics) and reads
// its lines as the seeds end. The game's frame never waits for it; cancel() ends the run.
class ProcessStageChecker : public StageChecker {
public:
    // `simulator` is the brickstorm-sim program to run.
    explicit ProcessStageChecker(std::string simulator);
    ~ProcessStageChecker() override;

    void start(const StageGrid& grid, int seeds) override;
    bool finished() const override { return m_Finished.load(); }
    int seedsDone() const override { return m_SeedsDone.load(); }
    StageCheckResult result() const override;
    void cancel() override;

    // The simulator beside this program (the window's and the simulator's own folder), or
    // the one BRICKSTORM_SIM names.
    static std::string defaultSimulator();

private:
    void run(std::string code, int seeds);
    // Reads the simulator's report line into a result; false for any other line.
    static bool parseReport(const std::string& line, int seeds, StageCheckResult& into);

    const std::string m_Simulator;
    std::thread m_Worker;
    std::atomic<bool> m_Finished{false};
    std::atomic<int> m_SeedsDone{0};
    std::atomic<int> m_ChildPid{-1};
    std::atomic<bool> m_Cancelled{false};
    mutable std::mutex m_ResultLock;
    StageCheckResult m_Result;
};
