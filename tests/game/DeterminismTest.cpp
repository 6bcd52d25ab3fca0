// The same seed must play the same game, bit for bit. A seeded bot run with splits and given
// items folds the whole play state into one hash, which is compared with a stored value.
//
// When this test fails, play changed. If that was meant (a rule of the game changed on
// purpose), check the new behaviour some other way first, then copy the hash the failure
// prints into EXPECTED_HASH below and say in the commit why play changed. A speed-up must
// never need a new hash: it has to leave every decision as it was.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "GameFixture.h"
#include "engine/Fnv1a.h"
#include "game/Global.h"
#include "game/Object/BallClass.h"
#include "game/Object/BlockClass.h"
#include "game/Object/ItemClass.h"
#include "game/Object/RacketClass.h"
#include "sim/PlayStateHash.h"

namespace {

constexpr uint64_t EXPECTED_HASH = 0x34c13007ea145e15ull;
// The fine grid at the ball limit, which the bot run above never reaches.
constexpr uint64_t EXPECTED_FINE_GRID_HASH = 0x1b7ef9ac7c7f8241ull;

constexpr long RUN_FRAMES = 6000;

class Determinism : public GameFixture {
protected:
    // The hash of the stored game's run; the run's asserts guard that it really played.
    uint64_t playStoredGame();
};

uint64_t Determinism::playStoredGame() {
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
    EXPECT_GT(playing, RUN_FRAMES / 2);
    EXPECT_GT(mostBalls, 100);
    return hash.value();
}

TEST_F(Determinism, SeededBotRunPlaysTheStoredGame) {
    const uint64_t hash = playStoredGame();
    char text[32];
    std::snprintf(text, sizeof(text), "0x%016" PRIx64, hash);
    EXPECT_EQ(hash, EXPECTED_HASH) << "play state hash is now " << text
                                   << "; see the top of DeterminismTest.cpp before updating it";
}

// The block patterns and the aim line (on by default, so the stored game has it) change
// pictures only: the same seed plays the same game whichever way they are set.
TEST_F(Determinism, BlockPatternsAndTheAimLineLeaveThePlayAsItWas) {
    for (const char* setting : {"set PlayerOptions.g_BlockPatterns 1", "set PlayerOptions.g_AimLine 0"}) {
        startGame();
        script(setting);
        EXPECT_EQ(playStoredGame(), EXPECTED_HASH) << setting;
    }
}

TEST_F(Determinism, FineGridAtTheBallLimitPlaysTheStoredGame) {
    // 1,800 balls rise into the 91 by 100 grid drawn full: breakable blocks with pillars of
    // unbreakable ones among them, so the hits near every column and row, the corners of both
    // kinds of block and the push-outs of a crowded field all count.
    script(
        "seed 777\n"
        "push GC mySetGameMode MORE_BRICKS NORMAL\n"
        "push GC loadStage 0\n");
    for (int j = 0; j < BlockClass::g_BLOCK_NUM_Y; ++j) {
        for (int i = 0; i < BlockClass::g_BLOCK_NUM_X; ++i) {
            BlockClass& b = *BlockClass::m_BlockClass[j][i];
            const bool unbreakable = i % 6 < 2 && j % 7 < 2;
            b.setStatusAndVisible(1);
            b.color = unbreakable ? 11 : 1 + (i + j) % 10;
            b.setCouldBreakFlag(unbreakable ? 0 : 1);
            b.m_Hp = 0;
        }
    }
    RacketClass::m_RacketClass->width = 100.0f;  // keeps every ball in play
    // Directions without the C library's sine, which other platforms round differently: the
    // browser build plays this too.
    const float speed = BallClass::ballSpeed;
    for (int k = 0; k < BallClass::g_BALL_NUM_MAX; ++k) {
        BallClass& ball = *BallClass::m_BallClass[k];
        ball.setStatusAndVisible(1);
        ball.goThroughStatus = 0;
        ball.posX = -22.0f + 44.0f * static_cast<float>(k % 450) / 450.0f;
        ball.posY = Global::m_LimitY - 52.0f - 1.2f * static_cast<float>(k / 450);
        ball.vX = speed * 0.85f * static_cast<float>(k * 37 % 101 - 50) / 50.0f;
        ball.vY = std::sqrt(speed * speed - ball.vX * ball.vX);
    }
    gc().setCurrentGameState(GC::GameState::PLAY_____PLAYING);
    const int laidOut = BlockClass::countLiveBlocks();
    engine::Fnv1a hash;
    for (int f = 0; f < 600; ++f) {
        frames(1);
        PlayStateHash::add(hash);
    }
    ASSERT_EQ(gc().m_CurrentGameState, GC::GameState::PLAY_____PLAYING);
    ASSERT_EQ(BallClass::countActiveBalls(), BallClass::g_BALL_NUM_MAX);
    ASSERT_GT(laidOut - BlockClass::countLiveBlocks(), 2000);

    char text[32];
    std::snprintf(text, sizeof(text), "0x%016" PRIx64, hash.value());
    EXPECT_EQ(hash.value(), EXPECTED_FINE_GRID_HASH) << "play state hash is now " << text
                                                     << "; see the top of DeterminismTest.cpp before updating it";
}

}  // namespace
