// The same seed must play the same game, bit for bit. A seeded bot run with splits and given
// items folds the whole play state into one hash, which is compared with a stored value.
//
// When this test fails, play changed. If that was meant (a rule of the game changed on
// purpose), check the new behaviour some other way first, then copy the hash the failure
// prints into EXPECTED_HASH below and say in the commit why play changed. A speed-up must
// never need a new hash: it has to leave every decision as it was.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "GameFixture.h"
#include "engine/Fnv1a.h"
#include "game/Object/BallClass.h"
#include "game/Object/ItemClass.h"
#include "sim/PlayStateHash.h"

namespace {

constexpr uint64_t EXPECTED_HASH = 0x34c13007ea145e15ull;

constexpr long RUN_FRAMES = 6000;

class Determinism : public GameFixture {};

TEST_F(Determinism, SeededBotRunPlaysTheStoredGame) {
    // The second stage of the normal set keeps the bot busy for the whole run; the splits and
    // the given items (multi-ball, split, missiles, magnet, go-through ball) bring in every
    // kind of play object and most of the collision code.
    script(
        "seed 4242\n"
        "push GC mySetGameMode NORMAL NORMAL\n"
        "set Global.lifeNum 3\n"
        "push GC loadStage 1\n"
        "push GC setCurrentGameState PLAY_____START\n"
        "bot on\n");
    static const int GIVEN[] = {1, 6, 4, 3, 7};
    engine::Fnv1a hash;
    long playing = 0;
    int given = 0;
    int mostBalls = 0;
    for (long f = 0; f < RUN_FRAMES; ++f) {
        GC& g = gc();
        if (g.m_CurrentGameState == GC::GameState::PLAY_____PLAYING) {
            ++playing;
            if (playing % 300 == 0 && BallClass::countActiveBalls() < BallClass::g_BALL_NUM_MAX) {
                BallClass::splitBalls();
            }
            if (playing % 420 == 0) ItemClass::addItemByRewardAdWithItemType(GIVEN[given++ % 5]);
        } else if (g.m_CurrentGameState == GC::GameState::CLEAR_____START) {
            g.nextLevelProcess();
            g.setCurrentGameState(GC::GameState::PLAY_____START);
        } else if (g.m_CurrentGameState == GC::GameState::GAME_OVER_____START) {
            g.restartProcess();
            g.setCurrentGameState(GC::GameState::PLAY_____START);
        }
        frames(1);
        // Every frame: a difference that lasts one frame only (a block broken a frame
        // late) still shows.
        PlayStateHash::add(hash);
        if (BallClass::countActiveBalls() > mostBalls) mostBalls = BallClass::countActiveBalls();
    }
    // A run that hardly played would match its hash without guarding anything.
    ASSERT_GT(playing, RUN_FRAMES / 2);
    ASSERT_GT(mostBalls, 100);

    char text[32];
    std::snprintf(text, sizeof(text), "0x%016" PRIx64, hash.value());
    EXPECT_EQ(hash.value(), EXPECTED_HASH) << "play state hash is now " << text
                                           << "; see the top of DeterminismTest.cpp before updating it";
}

}  // namespace
