// The last seconds again: after a lost ball the ring plays the frames before the loss, each
// the same as when it was first played, and leaves the game exactly as it found it.
#include <gtest/gtest.h>

#include "../AllocationCounter.h"
#include "DrivenRun.h"
#include "sim/InstantReplay.h"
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
