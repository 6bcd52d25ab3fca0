#pragma once

#include <cstddef>
#include <memory>

namespace engine {
class GameObject;
}

// One cell of the block field. The grid is allocated once for the largest layout and re-used
// by every stage; only the first g_BLOCK_NUM_Y rows and g_BLOCK_NUM_X columns are in use.
class BlockClass {
public:
    static constexpr float BLOCK_WIDTH = 0.5f;
    static constexpr float BLOCK_HEIGHT = 0.5f;
    static constexpr int BLOCK_NUM_X_FOR_HAIRETU = 91;
    static constexpr int BLOCK_NUM_Y_FOR_HAIRETU = 100;
    static constexpr int BLOCK_NUM_X_NORMAL = 45;
    static constexpr int BLOCK_NUM_Y_NORMAL = 50;
    static constexpr int BLOCK_NUM_X_MORE_BRICKS = 91;
    static constexpr int BLOCK_NUM_Y_MORE_BRICKS = 100;

    // [row][column]
    static std::unique_ptr<BlockClass> m_BlockClass[BLOCK_NUM_Y_FOR_HAIRETU][BLOCK_NUM_X_FOR_HAIRETU];
    static int g_BLOCK_NUM_X;
    static int g_BLOCK_NUM_Y;

    BlockClass();

    // From a static block of their own, side by side in the order the grid is filled: a
    // ball's look at its neighbouring cells is what the frame step waits for.
    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;

    int m_Hp = 0;
    int couldBreakFlag = 0;
    int indexX = 0;
    int indexY = 0;
    float posX = 0.0f, posY = 0.0f, posZ = 0.0f;
    int color = 0;
    int status = 0;
    float vX = 0.0f, vY = 0.0f, vZ = 0.0f;
    float aX = 0.0f, aY = 0.0f, aZ = 0.0f;
    float width = 0.0f, height = 0.0f;
    float scale = 0.0f;
    engine::GameObject* m_Block = nullptr;

    void setStatusAndVisible(int _status);
    // Switches the cell off and offers an item drop from it.
    static void breakBlock(int _indexX, int _indexY);
    // A ball's hit on a breakable block: one hit point, and the block breaks when none is left.
    static void hitByBall(int _indexX, int _indexY);
    // Live blocks that count for the clear: breakable and not light grey.
    static int countBlocksForClear();
    // Whether countBlocksForClear() would be above 0; stops at the first such block.
    static bool anyBlockForClear();
    static int countLiveBlocks();
    // Switches off every cell in use, with no drops: an empty field for scripts and tests.
    static void removeAllBlocks();
};
