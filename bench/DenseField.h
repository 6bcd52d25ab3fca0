#pragma once
// The fields the frame-step benchmarks share, and balls spread over them.

#include <cmath>
#include <optional>

#include "game/Global.h"
#include "game/Object/BallClass.h"
#include "game/Object/BlockClass.h"

namespace bench {

// Keeps a stage from counting as cleared: one breakable block in the top-left corner, walled
// in by unbreakable ones that no ball can wear away.
inline void keepOneBlockForClear() {
    for (BlockClass* wall : {BlockClass::m_BlockClass[0][1].get(), BlockClass::m_BlockClass[1][0].get(),
                             BlockClass::m_BlockClass[1][1].get()}) {
        wall->setStatusAndVisible(1);
        wall->color = 11;
        wall->setCouldBreakFlag(0);
    }
    BlockClass& keep = *BlockClass::m_BlockClass[0][0];
    keep.setStatusAndVisible(1);
    keep.color = 1;
    keep.setCouldBreakFlag(1);
    keep.m_Hp = 0;
}

// Pillars of 2 by 2 unbreakable blocks with one-cell lanes between them: almost half the
// field is live, every ball is always near blocks, and the field does not wear away while
// the benchmark runs.
inline bool pillar(int i, int j) { return i % 3 != 1 && j % 3 != 1; }

inline void layDenseField() {
    for (int j = 0; j < BlockClass::g_BLOCK_NUM_Y; ++j) {
        for (int i = 0; i < BlockClass::g_BLOCK_NUM_X; ++i) {
            BlockClass& b = *BlockClass::m_BlockClass[j][i];
            b.setStatusAndVisible(pillar(i, j) ? 1 : 0);
            b.color = 11;
            b.setCouldBreakFlag(0);
        }
    }
    keepOneBlockForClear();
}

// Every cell in use a breakable block, in ten colours; hit points as they are unless hp is given.
inline void layBreakableField(std::optional<int> hp = std::nullopt) {
    for (int j = 0; j < BlockClass::g_BLOCK_NUM_Y; ++j) {
        for (int i = 0; i < BlockClass::g_BLOCK_NUM_X; ++i) {
            BlockClass& b = *BlockClass::m_BlockClass[j][i];
            b.setStatusAndVisible(1);
            b.color = 1 + (i + j) % 10;
            b.setCouldBreakFlag(1);
            if (hp) b.m_Hp = *hp;
        }
    }
}

// Every cell a breakable block that breaks at the first hit, as in a stage of the fine grid
// drawn full: the balls eat their way in from below.
inline void layWearingField() {
    layBreakableField(0);
    keepOneBlockForClear();
}

inline void putBall(int slot, float x, float y, float vx, float vy) {
    BallClass& ball = *BallClass::m_BallClass[slot];
    ball.setStatusAndVisible(1);
    ball.goThroughStatus = 0;
    ball.posX = x;
    ball.posY = y;
    ball.vX = vx;
    ball.vY = vy;
}

// count balls in the open band between the bottom of the grid and the racket, slots from
// first on, all rising at up to 60 degrees from the vertical.
inline void putBallsBelowField(int first, int count) {
    const float speed = BallClass::ballSpeed;
    const float limitX = Global::m_LimitX - 0.5f;
    for (int k = 0; k < count; ++k) {
        const float angle = 1.0f * std::sin(2.39996f * static_cast<float>(k));  // within 1 rad of straight up
        const float x = -limitX + 2.0f * limitX * static_cast<float>(k % 450) / 450.0f;
        const float y = Global::m_LimitY - 52.0f - 1.2f * static_cast<float>(k / 450 % 4);
        putBall(first + k, x, y, speed * std::sin(angle), speed * std::cos(angle));
    }
}

// Balls in the lanes of the dense field, spread over it, in many directions; those that find
// no lane start below the field.
inline void putBalls(int count) {
    const float speed = BallClass::ballSpeed;
    int placed = 0;
    for (int j = 1; j < BlockClass::g_BLOCK_NUM_Y && placed < count; j += 3) {
        for (int i = 3; i < BlockClass::g_BLOCK_NUM_X && placed < count; i += 2) {
            const BlockClass& cell = *BlockClass::m_BlockClass[j][i];
            const float angle = 0.7f + 2.39996f * static_cast<float>(placed);
            putBall(placed, cell.posX, cell.posY, speed * std::cos(angle), speed * std::sin(angle));
            ++placed;
        }
    }
    for (int k = placed; k < count; ++k) {
        const float angle = 0.3f + 2.39996f * static_cast<float>(k);
        const float x = -20.0f + 40.0f * static_cast<float>(k - placed) / static_cast<float>(count - placed);
        putBall(k, x, Global::m_LimitY - 54.0f, speed * std::cos(angle), speed * std::fabs(std::sin(angle)));
    }
}

// Any number of balls, all in the lanes of the dense field: slot k takes lane place k modulo
// the number of places, shifted along the lane by its round, so every ball sees the same kind
// of neighbourhood however many there are.
inline void putBallsInLanes(int count) {
    const float speed = BallClass::ballSpeed;
    const int columns = (BlockClass::g_BLOCK_NUM_X - 3 + 1) / 2;  // i = 3, 5, ...
    const int rows = (BlockClass::g_BLOCK_NUM_Y - 1 + 2) / 3;     // j = 1, 4, ...
    const int places = columns * rows;
    for (int k = 0; k < count; ++k) {
        const int place = k % places;
        const int round = k / places;
        const BlockClass& cell = *BlockClass::m_BlockClass[1 + 3 * (place / columns)][3 + 2 * (place % columns)];
        const float angle = 0.7f + 2.39996f * static_cast<float>(k);
        const float along = 0.07f * static_cast<float>(round % 7 - 3);
        putBall(k, cell.posX + along, cell.posY, speed * std::cos(angle), speed * std::sin(angle));
    }
}

}  // namespace bench
