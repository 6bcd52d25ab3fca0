// The last seconds again: after a lost ball the ring plays the frames before the loss, each
// the same as when it was first played, and leaves the game exactly as it found it.
#include <gtest/gtest.h>

#include "../AllocationCounter.h"
#include "DrivenRun.h"
#include "sim/InstantReplay.h"
#include <filesystem>
#include <fstream>
#include <map>

#include "game/Object/BlockClass.h"
#include "game/Object/RacketClass.h"
#include "game/SaveController/ResumeController.h"
#include "sim/PlayStateHash.h"

namespace {

using State = GC::GameState;

TEST(InstantReplay, PlaysTheSecondsBeforeALostBallAsTheyWere) {
    // Only input is in the ring, so the driver puts nothing into the game itself here. The bot
    // plays a while and then lets the ball go.
    const DrivenCase c{"losing", GC::Layout::NORMAL, GC::Difficulty::EASY, 4, 21, 0, 0};
    DrivenRun run;
    InstantReplay replay;
    run.host().engine().setInputHook([&](engine::Input& input) { replay.onInput(input); });
    run.host().engine().setAppEventHook([&](engine::Engine::AppEvent e) { replay.onAppEvent(e); });
    ASSERT_TRUE(run.begin(c)) << run.error();
    std::vector<uint64_t> hashes;
    long f = 0;
    for (; f < 6000 && !replay.available(); ++f) {
        if (f == 1400) {
            ASSERT_TRUE(run.script("bot off"));
        }
        hashes.push_back(run.frame(c).hash);
    }
    ASSERT_TRUE(replay.available()) << "no ball was lost";
    ASSERT_EQ(GC::m_GameController->m_CurrentGameState, State::PLAY_____TOUCH_WAIT);
    const uint64_t live = PlayStateHash::now();

    replay.start();
    ASSERT_TRUE(replay.playing());
    EXPECT_GE(replay.length(), 8 * 60);
    EXPECT_LE(replay.length(), InstantReplay::RING_FRAMES);
    // The loss shows at the start of the frame after it, the last one looked at.
    const long loss = static_cast<long>(hashes.size()) - 2;
    const long first = loss - replay.length() + 1;
    int stepped = 0;
    while (!replay.finished()) {
        run.host().engine().step();
        ASSERT_EQ(PlayStateHash::now(), hashes[static_cast<size_t>(first + stepped)]) << "frame " << stepped;
        ++stepped;
    }
    EXPECT_EQ(stepped, replay.length());
    replay.stop();
    EXPECT_EQ(PlayStateHash::now(), live);
    EXPECT_EQ(GC::m_GameController->m_CurrentGameState, State::PLAY_____TOUCH_WAIT);
    EXPECT_TRUE(replay.available()) << "it can be watched again";

    // A pause during a replay puts the game back first: it pauses as it really is.
    replay.start();
    run.host().engine().step();
    run.host().engine().pauseApp(true);
    EXPECT_FALSE(replay.playing());
    EXPECT_EQ(GC::m_GameController->m_CurrentGameState, State::PLAY_____TOUCH_WAIT);
}

// What a frame of the game shows beyond the state hash: the racket and the focus ring.
struct Look {
    uint64_t hash;
    float racketX;
    const engine::GameObject* focused;
    bool ring;
    bool operator==(const Look&) const = default;
};

Look lookNow(DrivenRun& run) {
    return {PlayStateHash::now(), RacketClass::m_RacketClass->posX, run.host().engine().ui().focused(),
            GC::m_GameController->m_KeyControl.menuFocus()};
}

// Script lines at frames of the ring (counted from the launch), repeated every checkpoint:
// whichever checkpoint the replay starts from, they were under way there.
struct AroundCheckpoints {
    const char* name;
    std::vector<std::pair<int, const char*>> lines;  // at the frame's remainder by the checkpoint interval
    bool (*underWay)();                              // what the replay's first checkpoint must hold
};

TEST(InstantReplay, AStretchPlaysAsItWasWhateverTheKeysHeldAtItsCheckpoint) {
    const auto steering = [] { return GC::m_GameController->m_KeyControl.carried().steerFrames > 0; };
    const auto walking = [] {
        return GC::m_GameController->m_CurrentGameState == State::PAUSE &&
               GC::m_GameController->m_KeyControl.menuFocus();
    };
    const AroundCheckpoints cases[] = {
        {"a steer key held", {{60, "key-down RIGHT"}, {40, "key-up RIGHT"}}, steering},
        {"the pad held", {{60, "key-down PAD_LEFT"}, {40, "key-up PAD_LEFT"}}, steering},
        {"A and D held in turn", {{60, "key-down D"}, {100, "key-up D"}, {101, "key-down A"}, {40, "key-up A"}},
         steering},
        // Paused, the ring (UP shows it on RESUME) walked down a button before the checkpoint
        // and back after it, ENTER resuming; the
        // racket steered aside between the pauses, so that the ball is lost in the end.
        {"the pause panel walked by keys",
         {{60, "key-down LEFT"}, {100, "key-up LEFT"}, {110, "key P"}, {113, "key UP"}, {115, "key DOWN"}, {5, "key UP"}, {9, "key ENTER"}},
         walking},
    };
    for (const AroundCheckpoints& k : cases) {
        const DrivenCase c{k.name, GC::Layout::NORMAL, GC::Difficulty::NORMAL, 2, 17, 0, 0};
        DrivenRun run;
        InstantReplay replay;
        run.host().engine().setInputHook([&](engine::Input& input) { replay.onInput(input); });
        ASSERT_TRUE(run.begin(c)) << run.error();
        std::vector<Look> looks;
        long launched = -1;
        for (long f = 0; f < 12000 && !replay.available(); ++f) {
            if (launched < 0 && GC::m_GameController->m_CurrentGameState == State::PLAY_____PLAYING) launched = f;
            if (launched >= 0) {
                // The bot keeps the ball up for a while, the keys working beside it, then lets
                // it go: the ten seconds before the loss are all under the keys.
                const long ring = f - launched + 1;
                if (ring == 1500) {
                    ASSERT_TRUE(run.script("bot off"));
                }
                for (const auto& [at, line] : k.lines) {
                    if (ring % InstantReplay::CHECKPOINT_EVERY == at) {
                        ASSERT_TRUE(run.script(line)) << line;
                    }
                }
            }
            run.frame(c);
            looks.push_back(lookNow(run));
        }
        ASSERT_TRUE(replay.available()) << k.name << ": no ball was lost";
        const Look live = lookNow(run);

        replay.start();
        ASSERT_TRUE(replay.playing()) << k.name;
        EXPECT_TRUE(k.underWay()) << k.name << ": the stretch starts before the keys did anything";
        const long first = static_cast<long>(looks.size()) - 2 - replay.length() + 1;
        int stepped = 0;
        while (!replay.finished()) {
            run.host().engine().step();
            ASSERT_EQ(lookNow(run), looks[static_cast<size_t>(first + stepped)]) << k.name << ", frame " << stepped;
            ++stepped;
        }
        replay.stop();
        EXPECT_EQ(lookNow(run), live) << k.name;
    }
}

std::map<std::string, std::string> filesIn(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    return files;
}

TEST(InstantReplay, WhateverItPlaysItWritesNoFileAndKeepsTheProgress) {
    // The stretch is made to clear the stage: a clear raises the highest stage and saves.
    const DrivenCase c{"cleared in the replay", GC::Layout::NORMAL, GC::Difficulty::NORMAL, 4, 21, 0, 0, 700};
    DrivenRun run;
    InstantReplay replay;
    run.host().engine().setInputHook([&](engine::Input& input) { replay.onInput(input); });
    ASSERT_TRUE(run.begin(c)) << run.error();
    for (long f = 0; f < 6000 && !replay.available(); ++f) run.frame(c);
    ASSERT_TRUE(replay.available());
    run.host().engine().pauseApp(true);  // the save files and a resume snapshot are on disk
    run.host().engine().pauseApp(false);
    for (long f = 0; f < 6000 && !replay.available(); ++f) run.frame(c);
    ASSERT_TRUE(replay.available());
    const std::string folder = run.host().engine().platform().dataFolder();
    const auto files = filesIn(folder);
    ASSERT_TRUE(files.count(ResumeController::g_SnapshotFileName));
    const int highest = GC::m_GameController->getCouldPlayStageNum(c.layout, c.difficulty);

    replay.start();
    run.host().engine().step();
    BlockClass::removeAllBlocks();
    for (int f = 0; f < 10 && GC::m_GameController->m_CurrentGameState != State::CLEAR_____START; ++f) {
        run.host().engine().step();
    }
    ASSERT_EQ(GC::m_GameController->m_CurrentGameState, State::CLEAR_____START);
    replay.stop();
    EXPECT_TRUE(filesIn(folder) == files) << "a file was written or removed";
    EXPECT_EQ(GC::m_GameController->getCouldPlayStageNum(c.layout, c.difficulty), highest);
}

TEST(InstantReplay, KeepingTheRingAllocatesNothingInTheFrame) {
    // A more-bricks field with many balls, and checkpoints taken in the counted frames.
    const DrivenCase c{"ring", GC::Layout::MORE_BRICKS, GC::Difficulty::NORMAL, 1, 9, 60, 0};
    DrivenRun run;
    InstantReplay replay;
    run.host().engine().setInputHook([&](engine::Input& input) { replay.onInput(input); });
    ASSERT_TRUE(run.begin(c)) << run.error();
    for (int f = 0; f < 400; ++f) run.frame(c);
    ASSERT_EQ(GC::m_GameController->m_CurrentGameState, GC::GameState::PLAY_____PLAYING);
    AllocationCounter::start();
    for (int f = 0; f < 300; ++f) run.host().engine().step();
    EXPECT_EQ(AllocationCounter::stop(), 0);
}

}  // namespace
