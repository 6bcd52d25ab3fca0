#pragma once

#include <cmath>

#include "GameFixture.h"
#include "game/Global.h"
#include "game/Object/BallClass.h"
#include "game/Object/BlockClass.h"
#include "game/Object/RacketClass.h"
#include "game/SoundController/SoundController.h"

// A started game with a stage of a layout loaded and its field emptied, and helpers to lay
// out blocks and balls by hand.
class PhysicsFixture : public GameFixture {
protected:
    using State = GC::GameState;

    void SetUp() override {
        GameFixture::SetUp();
        engine().random().seed(20240601u);
        loadEmpty(GC::Layout::NORMAL, GC::Difficulty::NORMAL);
    }

    void loadEmpty(GC::Layout layout, GC::Difficulty difficulty) {
        gc().mySetGameMode(layout, difficulty);
        // A load measures the screen with the zoom of the load before it, so the first load
        // after start-up sees the camera's initial zoom; the second one sees the stage's.
        gc().loadStage(0);
        gc().loadStage(0);
        BlockClass::removeAllBlocks();
    }

    static BlockClass& cell(int i, int j) { return *BlockClass::m_BlockClass[j][i]; }
    // Column i, row j; code 11 is unbreakable, as in a stage grid.
    static BlockClass& putBlock(int i, int j, int code = 1) {
        BlockClass& b = cell(i, j);
        b.setStatusAndVisible(1);
        b.color = code;
        b.setCouldBreakFlag(code == 11 ? 0 : 1);
        b.m_Hp = 0;
        return b;
    }
    static BallClass& ball(int slot = 0) { return *BallClass::m_BallClass[slot]; }
    // The more-bricks field with two cells in five filled (one in seven of those unbreakable),
    // the racket wall to wall so that no ball is lost, and every ball slot flying off in a
    // direction of its own: everything that answers play at its busiest.
    void denseFieldAtTheBallLimit() {
        loadEmpty(GC::Layout::MORE_BRICKS, GC::Difficulty::NORMAL);
        for (int j = 0; j < 100; ++j) {
            for (int i = 0; i < 91; ++i) {
                if ((i + 2 * j) % 5 < 2) putBlock(i, j, (i + j) % 7 == 0 ? 11 : 1 + (i + j) % 9);
            }
        }
        racket().width = 50.0f;
        for (int k = 0; k < BallClass::g_BALL_NUM_MAX; ++k) {
            const float angle = 0.5f + 2.39996f * static_cast<float>(k);
            putBall(k, -22.0f + 44.0f * static_cast<float>(k) / 1800.0f, Global::m_LimitY - 20.0f - 0.01f * (k % 300),
                    17.0f * std::cos(angle), 17.0f * std::sin(angle));
        }
    }
    static BallClass& putBall(int slot, float x, float y, float vx, float vy) {
        BallClass& b = ball(slot);
        b.setStatusAndVisible(1);
        b.goThroughStatus = 0;
        b.posX = x;
        b.posY = y;
        b.vX = vx;
        b.vY = vy;
        return b;
    }
    static RacketClass& racket() { return *RacketClass::m_RacketClass; }
    static float speed(const BallClass& b) { return std::sqrt(b.vX * b.vX + b.vY * b.vY); }
    static long long collisionSounds() {
        return SoundController::instance()->m_RequestedCount[static_cast<size_t>(SoundType::BALL_COLLISION)];
    }
    static int activeBalls() {
        int n = 0;
        for (int i = 0; i < BallClass::g_BALL_NUM_MAX; ++i) n += ball(i).status == 1 ? 1 : 0;
        return n;
    }
};

// The minimum-angle rule lands between 25 and 30 degrees (pi taken as 3.14); a perturbation
// afterwards scales the horizontal part by 0.98 to 1.02.
inline constexpr double MIN_TURN = 0.43611115;
inline constexpr double MAX_TURN = 0.52333337;
inline double lowestAfterPerturbation() { return std::atan(std::tan(MIN_TURN) / 1.02); }
inline double highestAfterPerturbation() { return std::atan(std::tan(MAX_TURN) / 0.98); }
