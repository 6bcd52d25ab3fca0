#pragma once
// A game started headless, as the benchmarks drive it: the scenario host and its runner.

#include <sstream>

#include "sim/HeadlessScenarioHost.h"
#include "sim/ScenarioRunner.h"

namespace bench {

struct StartedGame {
    HeadlessScenarioHost host;
    std::ostringstream out;
    ScenarioRunner runner{host, out, out};
    bool started = runner.runLine("start", 1);
};

}  // namespace bench
