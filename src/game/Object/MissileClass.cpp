#include "game/Object/MissileClass.h"

#include <cmath>

#include "engine/Engine.h"
#include "game/Calc.h"
#include "game/Global.h"
#include "game/Object/BlockClass.h"
#include "game/Object/ObjectTemplates.h"
#include "game/Object/RacketClass.h"
#include "game/SoundController/SoundController.h"

std::unique_ptr<MissileClass> MissileClass::m_MissileClass[MISSILE_NUM_MAX];

namespace {
constexpr float FIXED_STEP = 1.0f / 60.0f;  // the game's step per frame, whatever the real frame time
// Fires one missile from the racket, a quarter of its width to the side. False when the pool
// has no free slot.
bool fireOne(float side) {
    for (auto& missile : MissileClass::m_MissileClass) {
        if (missile->status != 0) continue;
        const RacketClass& racket = *RacketClass::m_RacketClass;
        missile->posX = racket.posX + side * racket.width * 0.25f;
        missile->posY = racket.posY;
        missile->posZ = racket.posZ;
        missile->vX = 0.0f;
        missile->vY = MissileClass::MISSILE_SPEED;
        missile->vZ = 0.0f;
        missile->setStatusAndVisible(1);
        return true;
    }
    return false;
}
}  // namespace

MissileClass::MissileClass() {
    m_Missile = &engine::Engine::get().scene().instantiate(ObjectTemplates::instance()->m_MissileTemplate);
    width = MISSILE_WIDTH;
    height = MISSILE_HEIGHT;
    m_Missile->setLocalScale({0.3f, 0.8f, 1.0f});
}

void MissileClass::setStatusAndVisible(int _status) {
    status = _status;
    m_Missile->setActive(_status == 1);
}

void MissileClass::timerUpdate() {
    move();
    updateObjPos();
}

void MissileClass::updateObjPos() { m_Missile->setPosition({posX, posY, 0.0f}); }

void MissileClass::move() {
    posX += vX * FIXED_STEP;
    posY += vY * FIXED_STEP;
    posZ += vZ * FIXED_STEP;
    checkCollideWithBlocks();
    if (posY > MISSILE_EXIT_FACTOR * Global::m_LimitY) setStatusAndVisible(0);
}

namespace {
// Truncation of a double clamped to [lowest, highest]; NaN gives lowest.
int clampedIndex(double value, int lowest, int highest) {
    if (!(value > lowest)) return lowest;
    if (!(value < highest)) return highest;
    return static_cast<int>(value);
}
}  // namespace

void MissileClass::checkCollideWithBlocks() {
    const int lastX = BlockClass::g_BLOCK_NUM_X - 1;
    const int lastY = BlockClass::g_BLOCK_NUM_Y - 1;
    if (lastX < 0 || lastY < 0) return;
    // Cells sit on the half-unit grid of the stage layout, centred at the first cell's
    // position plus i / 2 across and minus j / 2 down, so only the few columns and rows
    // within reach of the missile can overlap it; a cell more on each side covers any
    // rounding. They are visited in the order of the whole field, column by column, which
    // is the order the item drops of the broken blocks draw their chances in.
    const BlockClass& origin = *BlockClass::m_BlockClass[0][0];
    const double column = 2.0 * (static_cast<double>(posX) - static_cast<double>(origin.posX));
    const double row = 2.0 * (static_cast<double>(origin.posY) - static_cast<double>(posY));
    const double reachX = static_cast<double>(BlockClass::BLOCK_WIDTH) + static_cast<double>(width);
    const double reachY = static_cast<double>(BlockClass::BLOCK_HEIGHT) + static_cast<double>(height);
    int fromI = 0, toI = lastX, fromJ = 0, toJ = lastY;
    if (std::isfinite(column) && std::isfinite(row)) {
        fromI = clampedIndex(column - reachX - 1.0, 0, lastX);
        toI = clampedIndex(column + reachX + 1.0, 0, lastX);
        fromJ = clampedIndex(row - reachY - 1.0, 0, lastY);
        toJ = clampedIndex(row + reachY + 1.0, 0, lastY);
    }
    for (int i = fromI; i <= toI; ++i) {
        for (int j = fromJ; j <= toJ; ++j) {
            const BlockClass& block = *BlockClass::m_BlockClass[j][i];
            if (block.status != 1) continue;
            if (Calc::checkCollideTwoObjectsWithObj1PosXObj1PosYObj1WidthObj1HeightObj2PosXObj2PosYObj2WidthObj2Height(
                    block.posX, block.posY, block.width, block.height, posX, posY, width, height) != 1) {
                continue;
            }
            // The missile is spent, but everything it overlaps in this frame still breaks:
            // a missile on a column boundary takes both columns.
            setStatusAndVisible(0);
            BlockClass::breakBlock(i, j);
        }
    }
}

void MissileClass::launchMissile() {
    fireOne(+1.0f);
    // One sound per pair: it plays only when the left missile leaves.
    if (fireOne(-1.0f)) {
        if (SoundController* sound = SoundController::instance()) sound->playSound(SoundType::SHOOT_MISSILE);
    }
}

int MissileClass::countActiveMissiles() {
    int count = 0;
    for (const auto& missile : m_MissileClass) count += missile->status == 1 ? 1 : 0;
    return count;
}
