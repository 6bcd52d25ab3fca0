/*
 * Holds the block grid twice over: a record per cell for its full state, and packed column arrays
 * of status and position for collision tests. The setters write both sides, so a change made past
 * them would leave the two disagreeing. Breaking a cell switches it off and then lets ItemClass
 * draw for a drop at its place. The counts and the clearing walk only the rows and columns in use,
 * and need those records to exist.
 */
#include "game/Object/BlockClass.h"

#include <cmath>

#include "engine/Engine.h"
#include "game/Effects/Effects.h"
#include "game/Object/ItemClass.h"
#include "game/Object/ObjectTemplates.h"
#include "game/Object/RecordArena.h"

// Records are indexed row first, the g_Cell arrays column first, while functions take the column
// first; swapping the two picks another cell.
std::unique_ptr<BlockClass> BlockClass::m_BlockClass[BLOCK_NUM_Y_FOR_HAIRETU][BLOCK_NUM_X_FOR_HAIRETU];
int BlockClass::g_BLOCK_NUM_X = 0;
int BlockClass::g_BLOCK_NUM_Y = 0;
std::uint8_t BlockClass::g_CellStatus[BLOCK_NUM_X_FOR_HAIRETU][CELL_COLUMN_BYTES] = {};
alignas(16) BlockClass::Edges BlockClass::g_CellEdges[BLOCK_NUM_X_FOR_HAIRETU][BLOCK_NUM_Y_FOR_HAIRETU] = {};
BlockClass::Place BlockClass::g_CellPlace[BLOCK_NUM_X_FOR_HAIRETU][BLOCK_NUM_Y_FOR_HAIRETU] = {};

namespace {
using BlockRecords = RecordArena<BlockClass, static_cast<std::size_t>(BlockClass::BLOCK_NUM_Y_FOR_HAIRETU) *
                                                 BlockClass::BLOCK_NUM_X_FOR_HAIRETU>;
}

void* BlockClass::operator new(std::size_t size) { return BlockRecords::allocate(size); }
void BlockClass::operator delete(void* p) noexcept { BlockRecords::release(p); }

namespace {
// The smallest float at or above a double, and the largest at or below it.
float floatAtOrAbove(double value) {
    // The cast rounds to the nearest float, which may fall on either side. The double 0.1 becomes
    // a float slightly above it, so it stays here, while floatAtOrBelow steps it down by one
    // float.
    const float f = static_cast<float>(value);
    return static_cast<double>(f) < value ? std::nextafter(f, INFINITY) : f;
}
float floatAtOrBelow(double value) {
    const float f = static_cast<float>(value);
    return static_cast<double>(f) > value ? std::nextafter(f, -INFINITY) : f;
}

// The box of half size `half` around (x, y), its edges rounded inward.
BlockClass::Edges edgesAround(float x, float y, double half) {
    const double cx = x, cy = y;
    // Centre (1, 2) with half size 0.25 gives left 0.75, bottom 1.75, negatedRight -1.25 and
    // negatedTop -2.25.
    return {floatAtOrAbove(cx - half), floatAtOrAbove(cy - half), -floatAtOrBelow(cx + half),
            -floatAtOrBelow(cy + half)};
}

std::uint8_t packedCell(int status, int couldBreakFlag) {
    // A breakable live block packs to 15 and an unbreakable one to 3. An empty cell that keeps
    // couldBreakFlag 1 packs to 12, so a byte other than 0 does not mean a block is there.
    return static_cast<std::uint8_t>((status == 1 ? BlockClass::CELL_LIVE : 0) | (status != 0 ? BlockClass::CELL_SET : 0) |
                                     (couldBreakFlag != 0 ? BlockClass::CELL_BREAKABLE : 0) |
                                     (couldBreakFlag == 1 ? BlockClass::CELL_BREAKS_AT_HIT : 0));
}
}  // namespace

// posX and posY are bound to the cell's Place, so they follow each later setPosition without a
// copy. Both indices must lie within the full-size arrays.
BlockClass::BlockClass(int _indexX, int _indexY)
    : indexX(_indexX),
      indexY(_indexY),
      posX(g_CellPlace[_indexX][_indexY].x),
      posY(g_CellPlace[_indexX][_indexY].y) {
    setPosition(0.0f, 0.0f);
    // The 1 skips the column's leading empty byte: row 0 is byte 1.
    g_CellStatus[indexX][1 + indexY] = packedCell(m_Status, m_CouldBreakFlag);
    m_Block = &engine::Engine::get().scene().instantiate(ObjectTemplates::instance()->m_BlockTemplate);
    m_Block->setLocalScale({0.375f, 0.375f, 1.0f});
    width = BLOCK_WIDTH;
    height = BLOCK_HEIGHT;
}

void BlockClass::setPosition(float _posX, float _posY) {
    g_CellEdges[indexX][indexY] = edgesAround(_posX, _posY, HALF_SIZE);
    // Both boxes are renewed with the centre, so that touching and pushing out agree on where the
    // block is. The display object is not moved here.
    g_CellPlace[indexX][indexY] = {_posX, _posY, edgesAround(_posX, _posY, PUSH_OUT_HALF_SIZE)};
}

void BlockClass::setStatusAndVisible(int _status) {
    m_Status = _status;
    g_CellStatus[indexX][1 + indexY] = packedCell(m_Status, m_CouldBreakFlag);
    m_Block->setActive(_status == 1);
}

void BlockClass::setCouldBreakFlag(int _couldBreakFlag) {
    m_CouldBreakFlag = _couldBreakFlag;
    g_CellStatus[indexX][1 + indexY] = packedCell(m_Status, m_CouldBreakFlag);
}

void BlockClass::breakBlock(int _indexX, int _indexY) {
    BlockClass& block = *m_BlockClass[_indexY][_indexX];
    Effects::blockBroken(block);  // while it still has its colour and place
    // The cell goes off before the drop is drawn; the item needs only its position, which stays.
    block.setStatusAndVisible(0);
    ItemClass::addItemWithIndexXIndexY(_indexX, _indexY);
}

bool BlockClass::breakBlockUnanswered(int _indexX, int _indexY) {
    BlockClass& block = *m_BlockClass[_indexY][_indexX];
    const bool countedForClear = countsForClear(block.status, block.couldBreakFlag, block.color);
    block.setStatusAndVisible(0);
    ItemClass::addItemWithIndexXIndexY(_indexX, _indexY);
    return countedForClear;
}

int BlockClass::countBlocksForClear() {
    int count = 0;
    for (int j = 0; j < g_BLOCK_NUM_Y; ++j) {
        for (int i = 0; i < g_BLOCK_NUM_X; ++i) {
            const BlockClass& b = *m_BlockClass[j][i];
            if (countsForClear(b.status, b.couldBreakFlag, b.color)) ++count;
        }
    }
    return count;
}

bool BlockClass::anyBlockForClear() {
    for (int j = 0; j < g_BLOCK_NUM_Y; ++j) {
        for (int i = 0; i < g_BLOCK_NUM_X; ++i) {
            const BlockClass& b = *m_BlockClass[j][i];
            if (countsForClear(b.status, b.couldBreakFlag, b.color)) return true;
        }
    }
    return false;
}

void BlockClass::removeAllBlocks() {
    for (int j = 0; j < g_BLOCK_NUM_Y; ++j) {
        // Colour, hit points and couldBreakFlag are left as they were.
        for (int i = 0; i < g_BLOCK_NUM_X; ++i) m_BlockClass[j][i]->setStatusAndVisible(0);
    }
}

int BlockClass::countLiveBlocks() {
    int count = 0;
    for (int j = 0; j < g_BLOCK_NUM_Y; ++j) {
        // Unbreakable and light grey blocks count here too, unlike in countBlocksForClear.
        for (int i = 0; i < g_BLOCK_NUM_X; ++i) count += m_BlockClass[j][i]->status == 1 ? 1 : 0;
    }
    return count;
}
