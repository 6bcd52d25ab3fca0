#pragma once

#include <cstddef>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

namespace engine {
class GameObject;
}

// cellStatusRun's rows come in the order of the bytes in memory.
static_assert(std::endian::native == std::endian::little, "the packed cell status is read little-endian");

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

    // The cell in column _indexX, row _indexY; the pool is filled once with one per cell.
    BlockClass(int _indexX, int _indexY);
    BlockClass(const BlockClass&) = delete;
    BlockClass& operator=(const BlockClass&) = delete;

    // From a static block of their own, side by side in the order the grid is filled: a
    // ball's look at its neighbouring cells is what the frame step waits for.
    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;

    int m_Hp = 0;
    // Where the cell sits in the grid, fixed with the pool.
    const int indexX;
    const int indexY;
    // The block's centre. Read-only: written with setPosition, into g_CellPlace, where the
    // balls' block test finds the neighbouring cells side by side.
    const float& posX;
    const float& posY;
    float posZ = 0.0f;
    int color = 0;
    float vX = 0.0f, vY = 0.0f, vZ = 0.0f;
    float aX = 0.0f, aY = 0.0f, aZ = 0.0f;
    float width = 0.0f, height = 0.0f;
    float scale = 0.0f;
    engine::GameObject* m_Block = nullptr;

private:
    int m_Status = 0;
    int m_CouldBreakFlag = 0;

public:
    // 1 for a block, 0 for an empty cell. Read-only: every write goes through
    // setStatusAndVisible, the one place that also keeps the cell's byte in g_CellStatus.
    const int& status = m_Status;
    // 1 for a block that a ball's hit breaks, 0 for an unbreakable one. Read-only likewise:
    // written with setCouldBreakFlag, which keeps it in the cell's byte too.
    const int& couldBreakFlag = m_CouldBreakFlag;

    // Every cell's status and couldBreakFlag packed into a byte, column by column, the order in
    // which a ball looks at them: CELL_LIVE where status is 1, CELL_SET where it is not 0, and
    // the two CELL_BREAK bits. A column is a
    // leading empty byte, its 100 rows and empty bytes up to CELL_COLUMN_BYTES, so that the
    // eight bytes from any row (or from row -1) can be read as one word. The balls' block
    // test reads these 10,192 bytes instead of a cache line of each record.
    static constexpr std::uint8_t CELL_LIVE = 1;
    static constexpr std::uint8_t CELL_SET = 2;
    static constexpr std::uint8_t CELL_BREAKABLE = 4;   // couldBreakFlag is not 0
    static constexpr std::uint8_t CELL_BREAKS_AT_HIT = 8;  // couldBreakFlag is 1
    static constexpr int CELL_COLUMN_BYTES = 112;
    static std::uint8_t g_CellStatus[BLOCK_NUM_X_FOR_HAIRETU][CELL_COLUMN_BYTES];
    static std::uint8_t cellStatus(int _indexX, int _indexY) { return g_CellStatus[_indexX][1 + _indexY]; }
    static bool isLive(int _indexX, int _indexY) { return (cellStatus(_indexX, _indexY) & CELL_LIVE) != 0; }
    // The bytes of rows _indexY to _indexY + 7 (from -1 to 99) of a column, _indexY in the
    // lowest; bytes past row 99 are 0.
    static std::uint64_t cellStatusRun(int _indexX, int _indexY) {
        std::uint64_t run;
        std::memcpy(&run, &g_CellStatus[_indexX][1 + _indexY], sizeof(run));
        return run;
    }

    // A ball touches a block when its square overlaps the block's box of half size HALF_SIZE,
    // and is pushed out of the box of half size PUSH_OUT_HALF_SIZE; both are compared in
    // double with the ball's float position.
    static constexpr double HALF_SIZE = 0.25;
    static constexpr double PUSH_OUT_HALF_SIZE = 0.2525;
    // Where each cell is, column by column like g_CellStatus: its centre, and the edges of its
    // two boxes rounded inward to floats. A float is at or right of the exact edge x - 0.25
    // (computed in double) exactly when it is at or right of `left`, and so on for the others,
    // so a float position is tested against a box in float with the decisions of the test in
    // double. The ball's test reads g_CellEdges; a bounce reads the cell's Place, the centre
    // and the push-out box side by side. 366 KB in all, where the records take 870 KB.
    // The right and top edges are kept negated, so that each of the four tests of a point
    // against a box reads "at most": left <= x, bottom <= y, -right <= -x, -top <= -y.
    struct Edges {
        float left, bottom, negatedRight, negatedTop;
    };
    struct Place {
        float x, y;
        Edges pushOut;
    };
    alignas(16) static Edges g_CellEdges[BLOCK_NUM_X_FOR_HAIRETU][BLOCK_NUM_Y_FOR_HAIRETU];
    static Place g_CellPlace[BLOCK_NUM_X_FOR_HAIRETU][BLOCK_NUM_Y_FOR_HAIRETU];
    static const Edges& edges(int _indexX, int _indexY) { return g_CellEdges[_indexX][_indexY]; }
    static const Place& place(int _indexX, int _indexY) { return g_CellPlace[_indexX][_indexY]; }

    void setPosition(float _posX, float _posY);
    void setStatusAndVisible(int _status);
    void setCouldBreakFlag(int _couldBreakFlag);
    // Switches the cell off and offers an item drop from it.
    static void breakBlock(int _indexX, int _indexY);
    // breakBlock but for the effects' answer, which the caller gives (a ball's, after the
    // ball loop): whether the block counted for the clear, taken before it is switched off.
    static bool breakBlockUnanswered(int _indexX, int _indexY);
    // A ball's hit on a block that breaks at hits (CELL_BREAKS_AT_HIT): one hit point off;
    // true when none is left and the block is to break.
    static bool wornOut(int _indexX, int _indexY) {
        BlockClass& block = *m_BlockClass[_indexY][_indexX];
        block.m_Hp -= 1;
        return block.m_Hp <= 0;
    }
    // Whether a block with these fields has to go for the clear: live, breakable and not
    // light grey.
    static bool countsForClear(int _status, int _couldBreakFlag, int _color) {
        return _status == 1 && _couldBreakFlag == 1 && _color != 21;
    }
    // Live blocks that count for the clear.
    static int countBlocksForClear();
    // Whether countBlocksForClear() would be above 0; stops at the first such block.
    static bool anyBlockForClear();
    static int countLiveBlocks();
    // Switches off every cell in use, with no drops: an empty field for scripts and tests.
    static void removeAllBlocks();
};
