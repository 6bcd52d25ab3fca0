// The pools at their limits: the frame step with the whole missile pool in flight over the
// dense field, and one split that fills the ball pool.
#include <benchmark/benchmark.h>

#include <cmath>
#include <sstream>

#include "game/GameControllerScript.h"
#include "game/Global.h"
#include "game/Object/BallClass.h"
#include "game/Object/BlockClass.h"
#include "game/Object/MissileClass.h"
#include "game/Object/RacketClass.h"
#include "sim/HeadlessScenarioHost.h"
#include "sim/ScenarioRunner.h"
#include "DenseField.h"

namespace {

using bench::layDenseField;
using bench::putBalls;

// Missile m flies up the middle of lane column 4 + 3m (lanes are the columns i % 3 == 1),
// where it touches no pillar: it is tested against the field every frame and lives on.
void armMissile(int m, float y) {
    MissileClass& missile = *MissileClass::m_MissileClass[m];
    const BlockClass& lane = *BlockClass::m_BlockClass[0][4 + 3 * m];
    missile.posX = lane.posX;
    missile.posY = y;
    missile.vX = 0.0f;
    missile.vY = MissileClass::MISSILE_SPEED;
    missile.setStatusAndVisible(1);
}

struct Play {
    HeadlessScenarioHost host;
    std::ostringstream out;
    ScenarioRunner runner{host, out, out};
    bool started = runner.runLine("start", 1);
};

void frameStepWithMissiles(benchmark::State& state) {
    const int balls = static_cast<int>(state.range(0));
    Play play;
    if (!play.started) {
        state.SkipWithError("the game did not start");
        return;
    }
    GC& gc = *GC::m_GameController;
    gc.mySetGameMode(GC::Layout::MORE_BRICKS, GC::Difficulty::NORMAL);
    gc.loadStage(0);
    layDenseField();
    RacketClass& racket = *RacketClass::m_RacketClass;
    racket.width = 100.0f;
    racket.missileStatus = 0;  // the benchmark keeps the pool full itself
    putBalls(balls);
    const float bottom = racket.posY;
    const float spacing = (Global::m_LimitY * 1.5f - bottom) / MissileClass::MISSILE_NUM_MAX;
    for (int m = 0; m < MissileClass::MISSILE_NUM_MAX; ++m) armMissile(m, bottom + spacing * static_cast<float>(m));
    gc.setCurrentGameState(GC::GameState::PLAY_____PLAYING);
    for (int f = 0; f < 120; ++f) gc.timerUpdate();

    const int liveBlocks = BlockClass::countLiveBlocks();
    for (auto _ : state) {
        gc.timerUpdate();
        // A missile that flew off the top starts again from the racket: twenty in flight.
        for (int m = 0; m < MissileClass::MISSILE_NUM_MAX; ++m) {
            if (MissileClass::m_MissileClass[m]->status == 0) armMissile(m, bottom);
        }
        benchmark::ClobberMemory();
    }
    if (BallClass::countActiveBalls() != balls || BlockClass::countLiveBlocks() != liveBlocks ||
        gc.m_CurrentGameState != GC::GameState::PLAY_____PLAYING) {
        state.SkipWithError("balls or blocks were lost, or play ended, during the run");
    }
    state.counters["balls"] = static_cast<double>(balls);
    state.counters["missiles"] = MissileClass::MISSILE_NUM_MAX;
}

void BM_FrameStepWithMissiles(benchmark::State& state) { frameStepWithMissiles(state); }

// 450 balls, one splitBalls: each spawns three, and the pool of 1,800 is full.
void BM_SplitTo1800(benchmark::State& state) {
    Play play;
    if (!play.started) {
        state.SkipWithError("the game did not start");
        return;
    }
    GC& gc = *GC::m_GameController;
    gc.mySetGameMode(GC::Layout::MORE_BRICKS, GC::Difficulty::NORMAL);
    gc.loadStage(0);
    for (auto _ : state) {
        state.PauseTiming();
        for (int k = 0; k < BallClass::BALL_NUM_MAX_FOR_HAIRETU; ++k) BallClass::m_BallClass[k]->setStatusAndVisible(0);
        putBalls(450);
        state.ResumeTiming();
        BallClass::splitBalls();
        benchmark::ClobberMemory();
    }
    if (BallClass::countActiveBalls() != 1800) state.SkipWithError("the split did not fill the pool");
}

}  // namespace

BENCHMARK(BM_FrameStepWithMissiles)
    ->Arg(100)
    ->Arg(800)
    ->Arg(1800)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SplitTo1800)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
