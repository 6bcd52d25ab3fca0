#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "PhysicsFixture.h"

namespace {
std::atomic<bool> g_Counting{false};
std::atomic<long> g_Allocations{0};
}  // namespace

// Counts every allocation while a test asks for it; malloc and free pair up on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (g_Counting) ++g_Allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Allocation = PhysicsFixture;

TEST_F(Allocation, BusyFramesAllocateNothing) {
    // A full pool over a field of breakable and unbreakable blocks: walls, racket, flat and
    // corner hits and broken blocks all happen in the counted frames.
    frames(60);  // the ad network's start-up answers, which are not the game's, have arrived
    loadEmpty(GC::Layout::MORE_BRICKS, GC::Difficulty::NORMAL);
    for (int j = 0; j < 100; ++j) {
        for (int i = 0; i < 91; ++i) {
            if ((i + 2 * j) % 5 < 2) putBlock(i, j, (i + j) % 7 == 0 ? 11 : 1);
        }
    }
    racket().width = 30.0f;
    for (int k = 0; k < BallClass::g_BALL_NUM_MAX; ++k) {
        const float angle = 0.5f + 2.39996f * static_cast<float>(k);
        putBall(k, -22.0f + 44.0f * static_cast<float>(k) / 1800.0f, Global::m_LimitY - 20.0f - 0.01f * (k % 300),
                17.0f * std::cos(angle), 17.0f * std::sin(angle));
    }
    gc().setCurrentGameState(State::PLAY_____PLAYING);
    frames(1);
    const int liveBefore = BlockClass::countLiveBlocks();
    const long long soundsBefore = collisionSounds();
    g_Allocations = 0;
    g_Counting = true;
    frames(300);
    g_Counting = false;
    EXPECT_EQ(g_Allocations.load(), 0);
    EXPECT_LT(BlockClass::countLiveBlocks(), liveBefore);
    EXPECT_GT(collisionSounds(), soundsBefore + 10000);
}

}  // namespace
