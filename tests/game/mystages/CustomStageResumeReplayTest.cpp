// A player's stage paused in a TEST comes back with CONTINUE as that TEST, on its grid, and a
// damaged grid beside the snapshot refuses the whole continue; a replay of a TEST carries its
// grid and plays back to the recorded state, while a replay of a set's stage keeps format 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "../soundsave/GameRun.h"
#include "game/GameControllerScript.h"
#include "game/Global.h"
#include "game/Levels/StageCatalogue.h"
#include "game/Object/BlockClass.h"
#include "game/SaveController/ResumeController.h"
#include "sim/HeadlessScenarioHost.h"
#include "sim/PlayStateHash.h"
#include "sim/Replay.h"
#include "sim/ReplayPlayer.h"
#include "sim/ReplayRecorder.h"
#include "sim/ScenarioRunner.h"

namespace {

using State = GC::GameState;
using Outcome = CustomStagePlay::Outcome;

GC& gc() { return *GC::m_GameController; }

StageGrid normalDesign(int design) {
    StageGrid grid;
    for (int r = 0; r < StageGrid::ROWS; ++r) {
        for (int c = 0; c < StageGrid::COLUMNS; ++c) {
            grid.set(r, c, static_cast<int8_t>(StageCatalogue::cell(StageData::Set::NORMAL, design, r, c)));
        }
    }
    return grid;
}

// A game on the headless host driven by script lines.
struct ScriptedGame {
    HeadlessScenarioHost host;
    std::ostringstream out, err;
    ScenarioRunner runner{host, out, err};
    int line = 0;

    bool run(const std::string& script) {
        std::istringstream lines(script);
        for (std::string l; std::getline(lines, l);) {
            if (!runner.runLine(l, ++line)) return false;
        }
        return err.str().empty();
    }
};

// A TEST of normal design 5 played by the bot for a while, then paused by the application.
void pauseATest(const std::string& folder) {
    ScriptedGame game;
    ASSERT_TRUE(game.run("data-dir " + folder + "\nstart\nframes 1\n"
                         "push MyStages testDesign NORMAL 5\nbot on\nframes 600\napp-pause\n"))
        << game.err.str();
}

TEST(CustomStageResume, APausedTestContinuesAsThatTestAndEndsWithThePlayersLives) {
    TempFolder folder;
    pauseATest(folder.path());
    EXPECT_EQ(readBytes(folder.file(ResumeController::g_SnapshotStageFileName)), normalDesign(5).toText());
    writeBytes(folder.file("main_gamen_life_num"), BOM + "9");

    GameRun game(folder.path());
    ASSERT_TRUE(ResumeController::instance().hasSnapshot());
    ASSERT_TRUE(ResumeController::instance().continueGame());
    EXPECT_TRUE(gc().isCustomStageActive());
    EXPECT_EQ(gc().m_CurrentGameState, State::PAUSE);
    EXPECT_EQ(gc().m_MyStages.play().grid(), normalDesign(5));
    EXPECT_EQ(Global::lifeNum, 3);
    EXPECT_FALSE(std::filesystem::exists(folder.file(ResumeController::g_SnapshotStageFileName)));
    // A restart goes back to the start of the same grid.
    gc().restartProcess();
    EXPECT_EQ(Global::g_Scene[0][0], normalDesign(5).at(0, 0));
    gc().setCurrentGameState(State::PLAY_____PLAYING);
    BlockClass::removeAllBlocks();
    game.engine.step();
    EXPECT_EQ(gc().m_MyStages.play().lastOutcome(), Outcome::CLEARED);
    // The lives on disk when the game started, not the TEST's.
    EXPECT_EQ(Global::lifeNum, 9);
}

TEST(CustomStageResume, ADamagedGridBesideTheSnapshotRefusesTheWholeContinue) {
    TempFolder folder;
    pauseATest(folder.path());
    const std::string stage = folder.file(ResumeController::g_SnapshotStageFileName);
    writeBytes(stage, readBytes(stage).substr(0, 200));
    GameRun game(folder.path());
    EXPECT_FALSE(ResumeController::instance().hasSnapshot());
    EXPECT_EQ(game.countLog("snapshot ignored and removed: its stage " + ResumeController::g_SnapshotStageFileName +
                            " is refused: line 5 does not end in a line break"),
              1);
    EXPECT_FALSE(std::filesystem::exists(folder.file(ResumeController::g_SnapshotFileName)));
}

// Records the TEST (or the set's stage) the script starts until its attempt ends.
Replay recordUntilTheEnd(const std::string& start) {
    Replay recorded;
    ScriptedGame game;
    EXPECT_TRUE(game.run("seed 7\nstart\nframes 1"));
    ReplayRecorder recorder(game.host.engine(), [&](const Replay& r) { recorded = r; });
    EXPECT_TRUE(game.run(start + "\nbot on\nrun-until MyStages.attemptsEnded == 1 900\nframes 2")) << game.err.str();
    recorder.finish();
    return recorded;
}

uint64_t playBack(const Replay& replay) {
    ScriptedGame game;
    game.host.engine().screen() = replay.screen;
    EXPECT_TRUE(game.run("start"));
    ReplayPlayer player(game.host.engine(), replay);
    EXPECT_EQ(player.begin(), "");
    while (!player.done()) player.step();
    player.finish();
    return PlayStateHash::now();
}

TEST(CustomStageReplay, AReplayOfATestCarriesItsGridAndPlaysBackToTheRecordedState) {
    const Replay recorded = recordUntilTheEnd("push MyStages testDesign NORMAL 5");
    ASSERT_TRUE(recorded.hasGrid);
    ASSERT_GT(recorded.frames.size(), 600u);
    EXPECT_EQ(recorded.grid, normalDesign(5));
    const std::vector<uint8_t> bytes = recorded.encode();
    EXPECT_EQ(bytes[8], Replay::FORMAT_VERSION_WITH_GRID);
    Replay decoded;
    std::string error;
    ASSERT_TRUE(Replay::decode(bytes.data(), bytes.size(), decoded, error)) << error;
    EXPECT_EQ(decoded.grid, recorded.grid);
    EXPECT_EQ(playBack(decoded), recorded.finalHash);
}

TEST(CustomStageReplay, AReplayOfASetsStageStaysInFormat2) {
    Replay recorded;
    {
        ScriptedGame game;
        ASSERT_TRUE(game.run("seed 7\nstart\nframes 1"));
        ReplayRecorder recorder(game.host.engine(), [&](const Replay& r) { recorded = r; });
        ASSERT_TRUE(game.run("push GC mySetGameMode NORMAL NORMAL\npush GC loadStage 5\n"
                             "push GC setCurrentGameState PLAY_____START\nbot on\nframes 300"));
        recorder.finish();
    }
    EXPECT_FALSE(recorded.hasGrid);
    const std::vector<uint8_t> bytes = recorded.encode();
    EXPECT_EQ(bytes[8], Replay::FORMAT_VERSION);
    EXPECT_EQ(playBack(recorded), recorded.finalHash);
}

}  // namespace
