/*
 * Sets up known starting conditions for the item and missile tests: an emptied stage, single live
 * blocks in chosen cells, a game in play with a motionless ball, and a random seed whose drop
 * results are known beforehand. Everything is written straight into the game's shared object
 * tables, so a field has to be loaded before blocks, items or a ball are placed in it.
 */
#include "ItemsFixture.h"

#include "engine/Random.h"
#include "game/Global.h"
#include "game/Object/BallClass.h"
#include "game/Object/Block.h"

void ItemsFixture::loadField(GC::Layout layout, GC::Difficulty difficulty) {
    gc().mySetGameMode(layout, difficulty);
    gc().loadStage(0);
    // Start from an empty field: each test places the blocks it needs.
    BlockClass::removeAllBlocks();
}

BlockClass& ItemsFixture::placeBlock(int i, int j, int code) {
    BlockClass& b = block(i, j);
    // The stage load has already placed every cell in use at its centre.
    const float x = -static_cast<float>(BlockClass::g_BLOCK_NUM_X) * 0.25f + 0.25f + static_cast<float>(i) * 0.5f;
    // Cells are 0.5 apart and rows count downwards: row 0 is centred 0.25 below the top limit, row
    // 20 is 10.25 below it.
    const float y = Global::m_LimitY - 0.25f - static_cast<float>(j) * 0.5f;
    EXPECT_FLOAT_EQ(b.posX, x);
    EXPECT_FLOAT_EQ(b.posY, y);
    b.setStatusAndVisible(1);
    b.m_Block->getComponent<Block>()->myGlcolor4f(code);
    b.color = code;
    // Code 11 is the one code marked unbreakable.
    b.couldBreakFlag = code == 11 ? 0 : 1;
    return b;
}

void ItemsFixture::startPlaying() {
    placeBlock(0, 0);
    BallClass& ball = *BallClass::m_BallClass[0];
    ball.posX = 0.0f;
    ball.posY = racket().posY + 10.0f;
    ball.vX = ball.vY = 0.0f;
    ball.setStatusAndVisible(1);
    gc().setCurrentGameState(GC::GameState::PLAY_____PLAYING);
}

long long ItemsFixture::sounds(SoundType type) {
    return SoundController::instance()->m_RequestedCount[static_cast<size_t>(type)];
}

void ItemsFixture::placeItem(ItemClass& record, int type, float x, float y, float width) {
    record.type = type;
    record.posX = x;
    record.posY = y;
    record.vX = record.vY = 0.0f;
    record.width = record.height = width;
    record.setStatusAndVisible(1);
}

// Tries seeds 1, 2, 3 and so on, and doesn't return until one fits, so the pattern must be
// possible: a chance of 0 with a wanted drop would loop forever.
uint32_t ItemsFixture::seedWithDrops(int chancePercent, std::initializer_list<bool> pattern) {
    for (uint32_t seed = 1;; ++seed) {
        engine::Random mirror(seed);
        bool matches = true;
        for (bool drop : pattern) {
            const bool dropped = mirror.range(0, 100) < chancePercent;
            if (dropped != drop) {
                matches = false;
                break;
            }
            // A drop uses up a second draw. Without it the replay would read the next block's
            // decision from the wrong number.
            if (dropped) mirror.value();
        }
        if (matches) return seed;
    }
}
