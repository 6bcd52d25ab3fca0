#pragma once
// The dense field the frame-step benchmarks share, and balls spread over it.

#include <cmath>

#include "game/Global.h"
#include "game/Object/BallClass.h"
#include "game/Object/BlockClass.h"

namespace bench {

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
            b.couldBreakFlag = 0;
        }
    }
    // One breakable block in the corner, walled in, keeps the stage from counting as cleared.
    BlockClass::m_BlockClass[0][1]->setStatusAndVisible(1);
    BlockClass::m_BlockClass[1][0]->setStatusAndVisible(1);
    BlockClass::m_BlockClass[1][1]->setStatusAndVisible(1);
    BlockClass& keep = *BlockClass::m_BlockClass[0][0];
    keep.color = 1;
    keep.couldBreakFlag = 1;
}

inline void putBalls(int count) {
    const float speed = BallClass::ballSpeed;
    int placed = 0;
    // In the lanes, spread over the field, in many directions.
    for (int j = 1; j < BlockClass::g_BLOCK_NUM_Y && placed < count; j += 3) {
        for (int i = 3; i < BlockClass::g_BLOCK_NUM_X && placed < count; i += 2) {
            const BlockClass& cell = *BlockClass::m_BlockClass[j][i];
            BallClass& ball = *BallClass::m_BallClass[placed];
            const float angle = 0.7f + 2.39996f * static_cast<float>(placed);
            ball.setStatusAndVisible(1);
            ball.goThroughStatus = 0;
            ball.posX = cell.posX;
            ball.posY = cell.posY;
            ball.vX = speed * std::cos(angle);
            ball.vY = speed * std::sin(angle);
            ++placed;
        }
    }
    for (int k = placed; k < count; ++k) {
        BallClass& ball = *BallClass::m_BallClass[k];
        const float angle = 0.3f + 2.39996f * static_cast<float>(k);
        ball.setStatusAndVisible(1);
        ball.goThroughStatus = 0;
        ball.posX = -20.0f + 40.0f * static_cast<float>(k - placed) / static_cast<float>(count - placed);
        ball.posY = Global::m_LimitY - 54.0f;
        ball.vX = speed * std::cos(angle);
        ball.vY = speed * std::fabs(std::sin(angle));
    }
}

}  // namespace bench
