// The frame step of play (GC::timerUpdate) with many balls over a dense fine-grid field.
#include <benchmark/benchmark.h>

#include <cmath>
#include <sstream>

#include "game/GameControllerScript.h"
#include "game/Global.h"
#include "game/Object/BallClass.h"
#include "game/Object/BlockClass.h"
#include "game/Object/RacketClass.h"
#include "game/Scripting/HeadlessScenarioHost.h"
#include "game/Scripting/ScenarioRunner.h"

namespace {

// Pillars of 2 by 2 unbreakable blocks with one-cell lanes between them: almost half the
// field is live, every ball is always near blocks, and the field does not wear away while
// the benchmark runs.
bool pillar(int i, int j) { return i % 3 != 1 && j % 3 != 1; }

void layDenseField() {
    for (int j = 0; j < BlockClass::g_BLOCK_NUM_Y; ++j) {
        for (int i = 0; i < BlockClass::g_BLOCK_NUM_X; ++i) {
            BlockClass& b = *BlockClass::m_BlockClass[j][i];
            b.setStatusAndVisible(pillar(i, j) ? 1 : 0);
            b.color = 11;
            b.couldBreakFlag = 0;
        }
    }
    // One breakable block in the corner, walled in, keeps the stage from counting as cleared.
    BlockClass::m_BlockClass[0][1]->setStatusAndVisible(1);
    BlockClass::m_BlockClass[1][0]->setStatusAndVisible(1);
    BlockClass::m_BlockClass[1][1]->setStatusAndVisible(1);
    BlockClass& keep = *BlockClass::m_BlockClass[0][0];
    keep.color = 1;
    keep.couldBreakFlag = 1;
}

void putBalls(int count) {
    const float speed = BallClass::ballSpeed;
    int placed = 0;
    // In the lanes, spread over the field, in many directions.
    for (int j = 1; j < BlockClass::g_BLOCK_NUM_Y && placed < count; j += 3) {
        for (int i = 3; i < BlockClass::g_BLOCK_NUM_X && placed < count; i += 2) {
            const BlockClass& cell = *BlockClass::m_BlockClass[j][i];
            BallClass& ball = *BallClass::m_BallClass[placed];
            const float angle = 0.7f + 2.39996f * static_cast<float>(placed);
            ball.setStatusAndVisible(1);
            ball.goThroughStatus = 0;
            ball.posX = cell.posX;
            ball.posY = cell.posY;
            ball.vX = speed * std::cos(angle);
            ball.vY = speed * std::sin(angle);
            ++placed;
        }
    }
    for (int k = placed; k < count; ++k) {
        BallClass& ball = *BallClass::m_BallClass[k];
        const float angle = 0.3f + 2.39996f * static_cast<float>(k);
        ball.setStatusAndVisible(1);
        ball.goThroughStatus = 0;
        ball.posX = -20.0f + 40.0f * static_cast<float>(k - placed) / static_cast<float>(count - placed);
        ball.posY = Global::m_LimitY - 54.0f;
        ball.vX = speed * std::cos(angle);
        ball.vY = speed * std::fabs(std::sin(angle));
    }
}

void frameStep(benchmark::State& state, bool wholeWindow) {
    const int balls = static_cast<int>(state.range(0));
    HeadlessScenarioHost host;
    std::ostringstream out, err;
    ScenarioRunner runner(host, out, err);
    if (!runner.runLine("start", 1)) {
        state.SkipWithError("the game did not start");
        return;
    }
    GC& gc = *GC::m_GameController;
    gc.mySetGameMode(GC::Layout::MORE_BRICKS, GC::Difficulty::NORMAL);
    gc.loadStage(0);
    layDenseField();
    // As wide as the field, so no ball is lost and the count stays as set.
    RacketClass::m_RacketClass->width = 100.0f;
    putBalls(balls);
    gc.setCurrentGameState(GC::GameState::PLAY_____PLAYING);
    for (int f = 0; f < 120; ++f) gc.timerUpdate();  // settle into steady play

    BallClass::g_ScanWholeWindow = wholeWindow;
    for (auto _ : state) {
        gc.timerUpdate();
        benchmark::ClobberMemory();
    }
    BallClass::g_ScanWholeWindow = false;
    if (BallClass::countActiveBalls() != balls || gc.m_CurrentGameState != GC::GameState::PLAY_____PLAYING) {
        state.SkipWithError("balls were lost or play ended during the run");
    }
    state.counters["balls"] = static_cast<double>(balls);
}

void BM_FrameStep(benchmark::State& state) { frameStep(state, false); }
// The same with all 49 cells of every window looked at, for comparison.
void BM_FrameStepWholeWindow(benchmark::State& state) { frameStep(state, true); }

}  // namespace

BENCHMARK(BM_FrameStepWholeWindow)
    ->Arg(1800)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameStep)
    ->Arg(100)
    ->Arg(800)
    ->Arg(1800)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
