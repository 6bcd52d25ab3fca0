// The resume snapshot against the save files of the same pause: both are written when the
// application pauses, on the same disk, in the same run. The field is the heaviest there is:
// every cell of the more-bricks grid live and all 1,800 balls in play.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/GameControllerScript.h"
#include "game/Object/BallClass.h"
#include "game/Object/BlockClass.h"
#include "game/SaveController/PlaySnapshot.h"
#include "game/SaveController/ResumeController.h"
#include "game/SaveController/SaveController.h"
#include "DenseField.h"
#include "StartedGame.h"

namespace {

struct FullField : bench::StartedGame {
    FullField() {
        GC& gc = *GC::m_GameController;
        gc.mySetGameMode(GC::Layout::MORE_BRICKS, GC::Difficulty::NORMAL);
        gc.loadStage(0);
        bench::layBreakableField();
        // Balls take their places from the cells of the loaded grid, so this comes after
        // loadStage. Those that find no lane place start in a row below the field.
        bench::putBalls(BallClass::BALL_NUM_MAX_MORE_BRICKS_BY_SPECIAL_ITEM);
        // Play is entered before the pause, so the paused game matches the PAUSE and
        // PLAY_____PLAYING pair that the capture benchmarks pass.
        gc.setCurrentGameState(GC::GameState::PLAY_____PLAYING);
        gc.setCurrentGameState(GC::GameState::PAUSE);
    }
};

void pauseSaveFiles(benchmark::State& state) {
    FullField field;
    for (auto _ : state) SaveController::instance().saveGameData2();
}

void snapshotWrite(benchmark::State& state) {
    FullField field;
    for (auto _ : state) ResumeController::instance().saveOnAppPause();
    state.counters["bytes"] = static_cast<double>(ResumeController::instance().lastWriteBytes());
}

void snapshotCapture(benchmark::State& state) {
    FullField field;
    std::vector<uint8_t> bytes;
    // Reserved once, outside the timed loop, so that growing the buffer is not measured as part of
    // the capture.
    bytes.reserve(PlaySnapshot::maxSize());
    for (auto _ : state) {
        PlaySnapshot::capture(bytes, GC::GameState::PAUSE, GC::GameState::PLAY_____PLAYING, 0);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

// The snapshot is taken once and put back over the same field each time, so the iterations repeat
// the same work.
void snapshotRestore(benchmark::State& state) {
    FullField field;
    std::vector<uint8_t> bytes;
    PlaySnapshot::capture(bytes, GC::GameState::PAUSE, GC::GameState::PLAY_____PLAYING, 0);
    for (auto _ : state) PlaySnapshot::restoreExactly(bytes.data(), bytes.size());
}

// The check of every value, which CONTINUE and a replay's start make before the restore.
void snapshotCheck(benchmark::State& state) {
    FullField field;
    std::vector<uint8_t> bytes;
    PlaySnapshot::capture(bytes, GC::GameState::PAUSE, GC::GameState::PLAY_____PLAYING, 0);
    for (auto _ : state) benchmark::DoNotOptimize(PlaySnapshot::check(bytes.data(), bytes.size()));
}

}  // namespace

BENCHMARK(pauseSaveFiles)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(snapshotWrite)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(snapshotCapture)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(snapshotRestore)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(snapshotCheck)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
