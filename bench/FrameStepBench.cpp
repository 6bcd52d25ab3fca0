// The frame step of play (GC::timerUpdate) with many balls over a dense fine-grid field.
#include <benchmark/benchmark.h>

#include <cmath>
#include <sstream>

#include "game/GameControllerScript.h"
#include "game/Global.h"
#include "game/Object/BallClass.h"
#include "game/Object/BlockClass.h"
#include "game/Object/RacketClass.h"
#include "sim/HeadlessScenarioHost.h"
#include "sim/ScenarioRunner.h"
#include "DenseField.h"

namespace {

using bench::layDenseField;
using bench::putBalls;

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
