#pragma once

#include "game/Object/BlockClass.h"

// Whether any block still has to go for the clear, asked every frame of play. The answer is
// BlockClass::anyBlockForClear()'s, but the walk over the grid from its first cell passes
// every empty or unbreakable cell above the first block that counts, frame after frame; the
// block found last time nearly always still stands, so it is looked at first.
class BlockForClearHint {
public:
    bool anyBlockForClear() {
        if (m_I < BlockClass::g_BLOCK_NUM_X && m_J < BlockClass::g_BLOCK_NUM_Y && counts(m_I, m_J)) return true;
        for (int j = 0; j < BlockClass::g_BLOCK_NUM_Y; ++j) {
            for (int i = 0; i < BlockClass::g_BLOCK_NUM_X; ++i) {
                if (!counts(i, j)) continue;
                m_I = i;
                m_J = j;
                return true;
            }
        }
        return false;
    }

private:
    static bool counts(int i, int j) {
        const BlockClass& b = *BlockClass::m_BlockClass[j][i];
        return BlockClass::countsForClear(b.status, b.couldBreakFlag, b.color);
    }

    int m_I = 0, m_J = 0;  // the block that counted last time
};
