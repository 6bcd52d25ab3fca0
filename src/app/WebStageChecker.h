#pragma once

#include "game/MyStages/StageChecker.h"

// CHECK in the page, which has no threads for the game and no processes: a web worker
// (web/check-worker.js) starts a second copy of this program without a window and plays the
// seeds there one after another with the bot, as the desktop's simulator does, telling the
// page of each seed as it ends. The page's frame only looks at what the worker has told it.
class WebStageChecker : public StageChecker {
public:
    ~WebStageChecker() override;

    void start(const StageGrid& grid, int seeds) override;
    bool finished() const override;
    int seedsDone() const override;
    StageCheckResult result() const override;
    void cancel() override;

    // In the worker: one seed of a check, played to its end. The frames of play of the clear,
    // -1 when the bot gave up, -2 for a code that is not a whole stage code.
    static int playSeed(const char* code, int seed);

private:
    int m_Seeds = 0;
};
