/*
 * Runs whole games with the bot in a headless host and measures how they go. playWithBot feeds the
 * setup lines to a scenario runner, lets the caller prepare the game, then steps one frame at a
 * time and asks judge after each whether to go on, stop or retry. playGrid builds on it for a
 * custom stage, passing the outcome from the stage's end hook to judge through a shared local
 * variable.
 */
#include "sim/BotRun.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "game/Object/BallClass.h"
#include "game/Object/BlockClass.h"
#include "sim/HeadlessScenarioHost.h"
#include "sim/ScenarioRunner.h"

StageResult playWithBot(const std::string& setup, const std::function<void(GC&)>& prepare, long maxFrames,
                        const std::function<AfterFrame(const GC&)>& judge, const std::function<void(GC&)>& retry) {
    StageResult result;
    HeadlessScenarioHost host;
    std::ostringstream out;
    ScenarioRunner runner(host, out, out);
    std::istringstream lines(setup + "\n");
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        // A failed line ends the run before any game counts: attempts stays 0 and cleared false,
        // and the runner's output goes to stderr.
        if (!runner.runLine(line, ++lineNumber)) {
            std::fprintf(stderr, "%s", out.str().c_str());
            return result;
        }
    }
    GC& gc = *GC::m_GameController;
    if (prepare) prepare(gc);
    runner.runLine("bot on", ++lineNumber);
    long playingFrames = 0;
    result.attempts = 1;
    // Only breakable blocks ever leave the field, so the first drop in the count is the first break.
    const int blocksAtStart = BlockClass::countLiveBlocks();
    while (playingFrames < maxFrames) {
        runner.stepFrames(1);
        // Only frames in the playing state use up maxFrames or count as time; waiting for a launch
        // is free.
        if (gc.m_CurrentGameState == GC::GameState::PLAY_____PLAYING) ++playingFrames;
        // The initial -1 marks "no break yet", so the time is set once: a break on playing frame
        // 90 gives 1.5 seconds.
        if (result.firstBreakSeconds < 0.0 && BlockClass::countLiveBlocks() < blocksAtStart) {
            result.firstBreakSeconds = static_cast<double>(playingFrames) / 60.0;
        }
        result.mostBalls = std::max(result.mostBalls, BallClass::countActiveBalls());
        const AfterFrame after = judge(gc);
        if (after == AfterFrame::CLEARED) {
            result.cleared = true;
            break;
        }
        if (after == AfterFrame::LOST) {
            ++result.attempts;
            retry(gc);
        }
    }
    result.seconds = static_cast<double>(playingFrames) / 60.0;
    return result;
}

StageResult playGrid(const StageGrid& grid, unsigned seed, int maxFrames) {
    CustomStagePlay::Outcome outcome = CustomStagePlay::Outcome::NONE;
    StageResult result = playWithBot(
        "seed " + std::to_string(seed) + "\nstart\nframes 1",
        [&](GC& gc) {
            // The strictest rules: no missiles or go-through balls from the easiest difficulty.
            gc.mySetGameMode(GC::Layout::NORMAL, GC::Difficulty::NORMAL);
            gc.m_MyStages.play().setEndHook([&](CustomStagePlay::Outcome o) { outcome = o; });
            gc.testCustomStage(grid);
        },
        maxFrames,
        [&](const GC&) {
            // A game over, or anything else that ended the attempt, is a loss.
            return outcome == CustomStagePlay::Outcome::CLEARED ? AfterFrame::CLEARED
                   : outcome != CustomStagePlay::Outcome::NONE  ? AfterFrame::LOST
                                                                : AfterFrame::GO_ON;
        },
        [&](GC& gc) {
            // Must be reset before the new attempt; a leftover loss would make judge report LOST
            // again after the next frame and restart the game.
            outcome = CustomStagePlay::Outcome::NONE;
            gc.testCustomStage(grid);
        });
    result.set = "custom";
    return result;
}
