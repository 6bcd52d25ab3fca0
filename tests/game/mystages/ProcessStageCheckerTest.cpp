// The desktop's check runs beside the caller: it finishes with the simulator's verdict and a
// count of the seeds as they end, ends at once when cancelled, and says it could not check
// when there is no simulator to run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "game/MyStages/StageCheck.h"
#include "sim/ProcessStageChecker.h"
#include "sim/TemporaryFolder.h"

namespace {

StageGrid blocksIn(bool sealed) {
    StageGrid grid;
    for (int c = 10; c < 20; ++c) grid.set(5, c, 3);
    if (sealed) {
        for (int c = 9; c <= 20; ++c) {
            grid.set(4, c, StageGrid::UNBREAKABLE);
            grid.set(6, c, StageGrid::UNBREAKABLE);
        }
        grid.set(5, 9, StageGrid::UNBREAKABLE);
        grid.set(5, 20, StageGrid::UNBREAKABLE);
    }
    return grid;
}

bool waitFinished(const StageChecker& checker) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!checker.finished() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return checker.finished();
}

TEST(ProcessStageChecker, FinishesWithTheSimulatorsVerdict) {
    ProcessStageChecker checker(BRICKSTORM_SIM_PROGRAM);
    checker.start(blocksIn(false), 5);
    EXPECT_FALSE(checker.finished());
    ASSERT_TRUE(waitFinished(checker));
    const StageCheckResult result = checker.result();
    EXPECT_EQ(result.verdict, StageCheckResult::Verdict::CLEARABLE);
    EXPECT_EQ(result.seeds, 5);
    EXPECT_EQ(result.cleared, 5);
    EXPECT_GT(result.medianFrames, 0);
    EXPECT_GE(result.slowestFrames, result.medianFrames);
    EXPECT_EQ(checker.seedsDone(), 5);
}

TEST(ProcessStageChecker, ACancelledCheckEndsWithoutAVerdict) {
    ProcessStageChecker checker(BRICKSTORM_SIM_PROGRAM);
    checker.start(blocksIn(true), 16);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    checker.cancel();
    EXPECT_TRUE(checker.finished());
    EXPECT_EQ(checker.result().verdict, StageCheckResult::Verdict::UNCHECKED);
    // A new check after it runs as any other.
    checker.start(blocksIn(true), 5);
    ASSERT_TRUE(waitFinished(checker));
    EXPECT_EQ(checker.result().verdict, StageCheckResult::Verdict::NOT_CLEARED);
    EXPECT_EQ(checker.result().cleared, 0);
}

// The seeds' games keep their data in temporary folders: a check cancelled while they play
// must not leave them behind in the player's temporary folder.
TEST(ProcessStageChecker, ACancelledCheckLeavesNoFolderBehind) {
    const TemporaryFolder outer;
    const char* was = std::getenv("TMPDIR");
    const std::string before = was != nullptr ? was : "";
    setenv("TMPDIR", outer.path().c_str(), 1);
    ProcessStageChecker checker(BRICKSTORM_SIM_PROGRAM);
    checker.start(blocksIn(true), 16);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::filesystem::is_empty(outer.path()) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    checker.cancel();
    if (was != nullptr) setenv("TMPDIR", before.c_str(), 1);
    else unsetenv("TMPDIR");
    std::string left;
    for (const auto& entry : std::filesystem::directory_iterator(outer.path())) left += entry.path().filename().string() + " ";
    EXPECT_EQ(left, "");
}

TEST(ProcessStageChecker, WithoutASimulatorTheCheckIsUnavailable) {
    StageCheck check;
    check.setChecker(std::make_unique<ProcessStageChecker>("/nonexistent/brickstorm-sim"));
    ASSERT_EQ(check.start(blocksIn(false)), StageCheck::Status::RUNNING);
    for (int frame = 0; frame < 6000 && check.status() == StageCheck::Status::RUNNING; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        check.onFrame();
    }
    EXPECT_EQ(check.status(), StageCheck::Status::UNAVAILABLE);
    // A grid with nothing to break needs no simulator.
    StageGrid wall;
    wall.set(0, 0, StageGrid::UNBREAKABLE);
    EXPECT_EQ(check.start(wall), StageCheck::Status::DONE);
    EXPECT_EQ(check.result().verdict, StageCheckResult::Verdict::NO_BREAKABLE);
}

}  // namespace
