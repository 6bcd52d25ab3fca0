// TEST of a player's grid: it plays in the normal layout's rules and ends on a clear, a game
// over or a way out, each told to the end hook, with the player's mode, lives, progress, best
// times, ad pacing and save files as they were.
#include <gtest/gtest.h>

#include "../soundsave/GameRun.h"
#include "game/AdController/AdControllerBase.h"
#include "game/GameControllerScript.h"
#include "game/Global.h"
#include "game/Object/BallClass.h"
#include "game/Object/BlockClass.h"

namespace {

using State = GC::GameState;
using Outcome = CustomStagePlay::Outcome;

GC& gc() { return *GC::m_GameController; }

StageGrid twoBlocks() {
    StageGrid grid;
    grid.set(3, 4, 5);
    grid.set(3, 40, 12);
    grid.set(20, 22, StageGrid::UNBREAKABLE);
    return grid;
}

void stepUntil(GameRun& game, State state) {
    for (int frame = 0; frame < 600 && gc().m_CurrentGameState != state; ++frame) game.engine.step();
    ASSERT_EQ(gc().m_CurrentGameState, state);
}

struct EndCase {
    const char* name;
    std::function<void(GameRun&)> end;
    Outcome outcome;
};

TEST(CustomStagePlay, EndsOnAClearAGameOverOrAWayOutWithThePlayersStateAsItWas) {
    const std::vector<EndCase> cases = {
        {"cleared",
         [](GameRun& game) {
             gc().setCurrentGameState(State::PLAY_____PLAYING);
             BlockClass::removeAllBlocks();
             game.engine.step();
         },
         Outcome::CLEARED},
        {"game over",
         [](GameRun& game) {
             // No ball in play on the last life.
             Global::lifeNum = 0;
             gc().setCurrentGameState(State::PLAY_____PLAYING);
             game.engine.step();
         },
         Outcome::GAME_OVER},
        {"left by the pause's menu",
         [](GameRun&) {
             gc().setCurrentGameState(State::PAUSE);
             gc().setCurrentGameState(State::MAIN_MENU);
         },
         Outcome::LEFT},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        GameRun game(folder.path());
        gc().mySetGameMode(GC::Layout::HARD, GC::Difficulty::EASY);
        Global::lifeNum = 7;
        Global::stageNum_Normal_VeryEasy = 12;
        Global::couldPlayStageNumMax_Normal_VeryEasy = 0;
        const std::set<std::string> filesBefore = filesIn(folder.path());
        std::vector<Outcome> told;
        gc().m_MyStages.play().setEndHook([&](Outcome o) {
            told.push_back(o);
            gc().setCurrentGameState(State::SELECT_LEVEL);
        });

        gc().testCustomStage(twoBlocks());
        EXPECT_TRUE(gc().isCustomStageActive());
        EXPECT_EQ(gc().m_Layout, GC::Layout::NORMAL);
        EXPECT_EQ(gc().m_DifficultyStatus, GC::Difficulty::EASY);
        EXPECT_EQ(Global::lifeNum, 3);
        EXPECT_EQ(Global::g_Scene[3][40], 12);
        EXPECT_EQ(BlockClass::countLiveBlocks(), 3);
        stepUntil(game, State::PLAY_____TOUCH_WAIT);
        // Play time here is no play the ads are paced by.
        const float interstitialCount = AdControllerBase::instance()->m_TimeCountForInterstitialShow;
        gc().setCurrentGameState(State::PLAY_____PLAYING);
        for (int frame = 0; frame < 30; ++frame) game.engine.step();
        EXPECT_EQ(AdControllerBase::instance()->m_TimeCountForInterstitialShow, interstitialCount);

        c.end(game);
        EXPECT_FALSE(gc().isCustomStageActive());
        EXPECT_EQ(told, std::vector<Outcome>{c.outcome});
        EXPECT_EQ(gc().m_MyStages.play().lastOutcome(), c.outcome);
        EXPECT_EQ(gc().m_CurrentGameState, State::SELECT_LEVEL);
        EXPECT_EQ(gc().m_Layout, GC::Layout::HARD);
        EXPECT_EQ(Global::lifeNum, 7);
        EXPECT_EQ(Global::stageNum_Normal_VeryEasy, 12);
        EXPECT_EQ(gc().getCouldPlayStageNum(GC::Layout::NORMAL, GC::Difficulty::EASY), 0);
        // Nothing written: no progress, no lives, no best time.
        EXPECT_EQ(filesIn(folder.path()), filesBefore);
    }
}

TEST(CustomStagePlay, WithoutAHookTheEndGoesToTheMainMenuAndARestartPlaysTheGridAgain) {
    TempFolder folder;
    GameRun game(folder.path());
    gc().testCustomStage(twoBlocks());
    stepUntil(game, State::PLAY_____TOUCH_WAIT);
    BlockClass::removeAllBlocks();
    EXPECT_EQ(BlockClass::countLiveBlocks(), 0);
    // The pause's restart lays the grid out again, not a stage of the set.
    gc().restartProcess();
    EXPECT_EQ(BlockClass::countLiveBlocks(), 3);
    gc().setCurrentGameState(State::PLAY_____PLAYING);
    BlockClass::removeAllBlocks();
    game.engine.step();
    EXPECT_EQ(gc().m_CurrentGameState, State::MAIN_MENU);
    EXPECT_FALSE(gc().isCustomStageActive());
    EXPECT_EQ(gc().m_MyStages.play().attemptsEnded(), 1u);
}

}  // namespace
