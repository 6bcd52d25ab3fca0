#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "../AllocationCounter.h"
#include "PhysicsFixture.h"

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
    AllocationCounter::start();
    frames(300);
    EXPECT_EQ(AllocationCounter::stop(), 0);
    EXPECT_LT(BlockClass::countLiveBlocks(), liveBefore);
    EXPECT_GT(collisionSounds(), soundsBefore + 10000);
}

TEST_F(Allocation, KeysSteeringAndWalkingTheMenusAllocateNothing) {
    frames(60);
    putBlock(0, 0);
    putBall(5, 0.0f, 0.0f, 0.0f, 0.0f);
    gc().setCurrentGameState(State::PLAY_____PLAYING);
    script("key DOWN\nframes 2");  // the first use of each path happens before the count
    AllocationCounter::start();
    for (int i = 0; i < 10; ++i) {
        m_Host->keyDown(engine::Key::RIGHT);
        frames(12);
        m_Host->keyUp(engine::Key::RIGHT);
        m_Host->keyDown(engine::Key::A);
        frames(12);
        m_Host->keyUp(engine::Key::A);
        frames(1);
    }
    EXPECT_EQ(AllocationCounter::stop(), 0) << "steering";
    EXPECT_NE(racket().posX, 0.0f);

    gc().setCurrentGameState(State::PAUSE);
    script("key DOWN\nframes 2");
    AllocationCounter::start();
    for (const engine::Key k : {engine::Key::DOWN, engine::Key::DOWN, engine::Key::UP, engine::Key::RIGHT}) {
        m_Host->keyDown(k);
        m_Host->keyUp(k);
        frames(2);
    }
    EXPECT_EQ(AllocationCounter::stop(), 0) << "walking the pause panel";
    EXPECT_NE(engine().ui().focused(), nullptr);
}

}  // namespace
