// The scenario runner refuses what the game cannot take, with the line's number, and changes
// nothing when it does.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "game/Object/BallClass.h"
#include "game/Object/BlockClass.h"
#include "sim/HeadlessScenarioHost.h"
#include "sim/ScenarioRunner.h"

namespace {

// Each test gets its own host and runner, so settings from one test's lines cannot reach the
// runner of the next.
class ScenarioRunnerTest : public ::testing::Test {
protected:
    // Runs the line as line 7 and returns what the runner said on its error stream.
    std::string refusal(const std::string& line) {
        // Drops what earlier lines reported, so the returned text belongs to this line alone.
        m_Err.str("");
        EXPECT_FALSE(m_Runner.runLine(line, 7)) << line;
        return m_Err.str();
    }
    void start() { ASSERT_TRUE(m_Runner.runLine("start", 1)) << m_Err.str(); }

    HeadlessScenarioHost m_Host;
    std::ostringstream m_Out;
    std::ostringstream m_Err;
    // Declared last because it is built from the host and both streams, and members are
    // constructed in the order of their declaration.
    ScenarioRunner m_Runner{m_Host, m_Out, m_Err};
};

TEST_F(ScenarioRunnerTest, PoolAndGridSizesAreReadOnly) {
    start();
    for (const char* key : {"BallClass.g_BALL_NUM_MAX", "BlockClass.g_BLOCK_NUM_X", "BlockClass.g_BLOCK_NUM_Y"}) {
        // The message has to carry the line number, the key and the reason, so that the author of
        // a script can find the mistake from the text alone.
        const std::string said = refusal(std::string("set ") + key + " 5000");
        EXPECT_NE(said.find("line 7: "), std::string::npos) << said;
        EXPECT_NE(said.find(key), std::string::npos) << said;
        EXPECT_NE(said.find("read-only"), std::string::npos) << said;
    }
    // Looks at the variables directly, since a refusal that came after the write would still have
    // printed the right message.
    EXPECT_EQ(BallClass::g_BALL_NUM_MAX, 800);
    EXPECT_EQ(BlockClass::g_BLOCK_NUM_X, 45);
    EXPECT_EQ(BlockClass::g_BLOCK_NUM_Y, 50);
    // Read-only keys can still be used in an expectation.
    EXPECT_TRUE(m_Runner.runLine("expect BlockClass.g_BLOCK_NUM_X == 45", 8));
}

TEST_F(ScenarioRunnerTest, NumbersOutsideWhatTheGameTakesAreRefusedWithTheLine) {
    // Each of these was undefined behaviour, a silent exit or a run that never ended.
    const char* beforeStart[] = {"screen 1e12 1e12", "screen 99 2400", "screen 1080 nan", "seed -1",
                                 "seed 4294967296", "seed 1.5", "safe-area 0 0 2000 2400", "safe-area 0 0 0 10",
                                 "clock set -1", "clock set 999999999999999999"};
    // rfind with position 0 matches only at the start of the text, so the line number has to come
    // first. The seeds -1 and 4294967296 lie just outside the range from 0 to 4294967295.
    for (const char* line : beforeStart) EXPECT_EQ(refusal(line).rfind("line 7: ", 0), 0u) << line;
    start();
    // Taken after the start, so a refused frames, wait or run-until line that still ran a frame
    // would show up in the comparison below.
    const long framesBefore = m_Host.engine().time().frameCount();
    // Covers counts, durations, integers, coordinates, state numbers and operation arguments. Some
    // miss by one, such as 2147483648 for a 32-bit integer, while others are far outside, not
    // finite or fractional where a whole number is needed.
    const char* afterStart[] = {"frames -5",
                                "frames 1e300",
                                "frames 2.5",
                                "wait 1e300",
                                "wait -1",
                                "wait nan",
                                "run-until count.balls == 1 1e300",
                                "set Global.lifeNum nan",
                                "set Global.lifeNum 2147483648",
                                "set Global.lifeNum 2.5",
                                "set GC.m_CurrentGameState 99",
                                "set BallClass.m_BallClass[0].posX 1e30",
                                "set BallClass.m_BallClass[0].vX inf",
                                "set AdControllerBase.m_OneHourAdFreeRewardReceivedTime -9223372036854775808",
                                "clock advance 9223372036854775807",
                                "touch-down 1e300 0",
                                "touch-move-world 0 -inf",
                                "expect count.balls == nan",
                                "push GC setCurrentGameState 99",
                                "push GC loadStage 4294967296",
                                "push BallClass addBallWithPosXPosYVxVy 0 0 nan 1"};
    for (const char* line : afterStart) {
        const std::string said = refusal(line);
        EXPECT_EQ(said.rfind("line 7: ", 0), 0u) << line << " -> " << said;
        EXPECT_GT(said.size(), 10u) << line;
    }
    // No frame ran, the game is still in its menu and no ball was added, so the refused lines left
    // nothing behind in these.
    EXPECT_EQ(m_Host.engine().time().frameCount(), framesBefore);
    EXPECT_TRUE(m_Runner.runLine("expect GC.m_CurrentGameState == MAIN_MENU", 8)) << m_Err.str();
    EXPECT_TRUE(m_Runner.runLine("expect count.balls == 0", 9)) << m_Err.str();
    // The edges themselves are taken.
    EXPECT_TRUE(m_Runner.runLine("set Global.lifeNum 2147483647", 10)) << m_Err.str();
    // One below the first seed that was refused above, so the limit is held from both sides.
    EXPECT_TRUE(m_Runner.runLine("seed 4294967295", 11)) << m_Err.str();
    EXPECT_TRUE(m_Runner.runLine("clock set 253402300799", 12)) << m_Err.str();
}

// Closing the window or a stop signal stops the run from a frame hook: the waiting line ends
// after the frame under way, and no later line runs. Each of these once ran to its end.
TEST(ScenarioRunnerStop, AStopFromAFrameHookEndsTheRunAtOnce) {
    const char* longLines[] = {"wait 80000", "run-until count.balls == 99 80000", "frames 5000000",
                               "frames 3\nframes 5000000",
                               // A tap waits for its frames; stopped in the middle, it is no error.
                               "frames 7\ntouch-down 500 500\ntouch-up\ntap MainMenuPanelScript/pushSettingsButton"};
    for (const char* longLine : longLines) {
        HeadlessScenarioHost host;
        std::ostringstream out, err;
        ScenarioRunner runner(host, out, err);
        int hookCalls = 0;
        runner.addFrameHook([&] {
            if (++hookCalls == 8) runner.stop();
        });
        std::istringstream script(std::string("start\n") + longLine + "\nexpect count.balls == 99\nframes 100\n");
        EXPECT_EQ(runner.run(script), 0) << longLine << ": " << err.str();
        EXPECT_TRUE(runner.stopped()) << longLine;
        EXPECT_EQ(hookCalls, 8) << longLine;
        // The start-up frame and the seven frames before the stop.
        EXPECT_EQ(host.engine().time().frameCount(), 8) << longLine;
        EXPECT_EQ(err.str(), "") << longLine;
    }
}

}  // namespace
