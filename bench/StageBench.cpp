// Start-up to the main menu and stage loading on the headless backend.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "game/GameControllerScript.h"
#include "sim/HeadlessScenarioHost.h"
#include "sim/ScenarioRunner.h"

namespace {

// host and out come before runner, which refers to both; destruction in reverse order lets runner
// go first.
struct Game {
    HeadlessScenarioHost host;
    std::ostringstream out;
    ScenarioRunner runner{host, out, out};
    Game() { runner.runLine("start", 0); }
};

// The whole Game lives inside the loop body, so its teardown is timed along with the start-up.
void BM_StartUpToMainMenu(benchmark::State& state) {
    for (auto _ : state) {
        Game game;
        benchmark::DoNotOptimize(GC::m_GameController->m_CurrentGameState);
    }
}
BENCHMARK(BM_StartUpToMainMenu)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LoadStage(benchmark::State& state) {
    Game game;
    const auto layout = static_cast<GC::Layout>(state.range(0));
    GC::m_GameController->mySetGameMode(layout, GC::Difficulty::NORMAL);
    // The stage runs from 0 to 107 and then back to 0, so the figure is a mean over stages of
    // different content. The mode is set once, outside the timing.
    int stage = 0;
    for (auto _ : state) {
        GC::m_GameController->loadStage(stage);
        stage = (stage + 1) % 108;
    }
    state.SetLabel(layout == GC::Layout::MORE_BRICKS ? "91x100" : "45x50");
}
BENCHMARK(BM_LoadStage)
    ->Arg(static_cast<int>(GC::Layout::NORMAL))
    ->Arg(static_cast<int>(GC::Layout::MORE_BRICKS))
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
