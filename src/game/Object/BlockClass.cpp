#include "game/Object/BlockClass.h"

#include "engine/Engine.h"
#include "game/Effects/Effects.h"
#include "game/Object/ItemClass.h"
#include "game/Object/ObjectTemplates.h"
#include "game/Object/RecordArena.h"

std::unique_ptr<BlockClass> BlockClass::m_BlockClass[BLOCK_NUM_Y_FOR_HAIRETU][BLOCK_NUM_X_FOR_HAIRETU];
int BlockClass::g_BLOCK_NUM_X = 0;
int BlockClass::g_BLOCK_NUM_Y = 0;

namespace {
using BlockRecords = RecordArena<BlockClass, static_cast<std::size_t>(BlockClass::BLOCK_NUM_Y_FOR_HAIRETU) *
                                                 BlockClass::BLOCK_NUM_X_FOR_HAIRETU>;
}

void* BlockClass::operator new(std::size_t size) { return BlockRecords::allocate(size); }
void BlockClass::operator delete(void* p) noexcept { BlockRecords::release(p); }

BlockClass::BlockClass() {
    m_Block = &engine::Engine::get().scene().instantiate(ObjectTemplates::instance()->m_BlockTemplate);
    m_Block->setLocalScale({0.375f, 0.375f, 1.0f});
    width = BLOCK_WIDTH;
    height = BLOCK_HEIGHT;
}

void BlockClass::setStatusAndVisible(int _status) {
    status = _status;
    m_Block->setActive(_status == 1);
}

void BlockClass::breakBlock(int _indexX, int _indexY) {
    BlockClass& block = *m_BlockClass[_indexY][_indexX];
    Effects::blockBroken(block);  // while it still has its colour and place
    block.setStatusAndVisible(0);
    ItemClass::addItemWithIndexXIndexY(_indexX, _indexY);
}

void BlockClass::hitByBall(int _indexX, int _indexY) {
    BlockClass& block = *m_BlockClass[_indexY][_indexX];
    if (block.couldBreakFlag != 1) {
        Effects::unbreakableHit(block);
        return;
    }
    block.m_Hp -= 1;
    if (block.m_Hp <= 0) breakBlock(_indexX, _indexY);
}

int BlockClass::countBlocksForClear() {
    int count = 0;
    for (int j = 0; j < g_BLOCK_NUM_Y; ++j) {
        for (int i = 0; i < g_BLOCK_NUM_X; ++i) {
            const BlockClass& b = *m_BlockClass[j][i];
            if (b.status == 1 && b.couldBreakFlag == 1 && b.color != 21) ++count;
        }
    }
    return count;
}

bool BlockClass::anyBlockForClear() {
    for (int j = 0; j < g_BLOCK_NUM_Y; ++j) {
        for (int i = 0; i < g_BLOCK_NUM_X; ++i) {
            const BlockClass& b = *m_BlockClass[j][i];
            if (b.status == 1 && b.couldBreakFlag == 1 && b.color != 21) return true;
        }
    }
    return false;
}

void BlockClass::removeAllBlocks() {
    for (int j = 0; j < g_BLOCK_NUM_Y; ++j) {
        for (int i = 0; i < g_BLOCK_NUM_X; ++i) m_BlockClass[j][i]->setStatusAndVisible(0);
    }
}

int BlockClass::countLiveBlocks() {
    int count = 0;
    for (int j = 0; j < g_BLOCK_NUM_Y; ++j) {
        for (int i = 0; i < g_BLOCK_NUM_X; ++i) count += m_BlockClass[j][i]->status == 1 ? 1 : 0;
    }
    return count;
}
