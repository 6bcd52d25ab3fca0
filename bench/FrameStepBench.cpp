// The frame step of play (GC::timerUpdate) with many balls over the fine 91x100 grid.
#include <benchmark/benchmark.h>

#include "game/GameControllerScript.h"
#include "game/Global.h"
#include "game/Object/BallClass.h"
#include "game/Object/BlockClass.h"
#include "game/Object/RacketClass.h"
#include "DenseField.h"
#include "FrameStepScene.h"
#include "StartedGame.h"

namespace {

using bench::enterFineGridPlay;
using bench::putBalls;
using bench::stillPlaying;

constexpr int FRAMES_PER_SECOND = 60;

using Play = bench::StartedGame;

void frameStep(benchmark::State& state, bool wholeWindow, void (*put)(int) = putBalls) {
    const int balls = static_cast<int>(state.range(0));
    Play play;
    if (!play.started) {
        state.SkipWithError("the game did not start");
        return;
    }
    GC& gc = *GC::m_GameController;
    bench::enterDenseFieldPlay(balls, put);

    BallClass::g_ScanWholeWindow = wholeWindow;
    for (auto _ : state) {
        gc.timerUpdate();
        benchmark::ClobberMemory();
    }
    BallClass::g_ScanWholeWindow = false;
    if (!stillPlaying(balls)) state.SkipWithError("balls were lost or play ended during the run");
    state.counters["balls"] = static_cast<double>(balls);
}

void BM_FrameStep(benchmark::State& state) { frameStep(state, false); }
// The same with all 49 cells of every window looked at, for comparison.
void BM_FrameStepWholeWindow(benchmark::State& state) { frameStep(state, true); }

// The cost of one ball for one frame as the ball count grows, every ball in a lane of the dense
// field. Beyond the main pool's 1,800 slots it needs the bench-only build (make
// bench-scaling), whose pool is larger; the normal build runs the part of the series that fits.
void BM_FrameStepScaling(benchmark::State& state) {
    frameStep(state, false, bench::putBallsInLanes);
    state.counters["ball_frame"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

void scalingSeries(benchmark::internal::Benchmark* b) {
    for (const int balls : {100, 225, 450, 900, 1800, 3600, 7200}) {
        if (balls <= BallClass::BALL_NUM_MAX_FOR_HAIRETU) b->Arg(balls);
    }
}

// The fine grid drawn full of breakable blocks, 1,800 balls rising into it from below: the
// first ten seconds of play, as they wear the field away. One iteration is the whole ten
// seconds from a fresh field; the figure that counts is the time per frame.
void BM_FrameStepWearing(benchmark::State& state) {
    constexpr int BALLS = 1800;
    constexpr int FRAMES = 10 * FRAMES_PER_SECOND;
    Play play;
    if (!play.started) {
        state.SkipWithError("the game did not start");
        return;
    }
    GC& gc = *GC::m_GameController;
    int broken = 0;
    bool lost = false;
    for (auto _ : state) {
        state.PauseTiming();
        enterFineGridPlay();
        play.host.engine().random().seed(1u);
        bench::layWearingField();
        const int laidOut = BlockClass::countLiveBlocks();
        bench::putBallsBelowField(0, BALLS);
        gc.setCurrentGameState(GC::GameState::PLAY_____PLAYING);
        state.ResumeTiming();
        for (int f = 0; f < FRAMES; ++f) gc.timerUpdate();
        benchmark::ClobberMemory();
        state.PauseTiming();
        broken = laidOut - BlockClass::countLiveBlocks();
        lost = lost || !stillPlaying(BALLS);
        state.ResumeTiming();
    }
    if (lost) state.SkipWithError("balls were lost or play ended during the run");
    state.counters["frame"] = benchmark::Counter(FRAMES, benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
    state.counters["broken"] = static_cast<double>(broken);
}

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
BENCHMARK(BM_FrameStepWearing)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameStepScaling)
    ->Apply(scalingSeries)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
