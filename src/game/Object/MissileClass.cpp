#include "game/Object/MissileClass.h"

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
// Missiles fly on well past the top wall before they are let go, so a volley near the top
// still clears the upper rows.
constexpr float EXIT_FACTOR = 1.5f;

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
    if (posY > EXIT_FACTOR * Global::m_LimitY) setStatusAndVisible(0);
}

void MissileClass::checkCollideWithBlocks() {
    for (int i = 0; i < BlockClass::g_BLOCK_NUM_X; ++i) {
        for (int j = 0; j < BlockClass::g_BLOCK_NUM_Y; ++j) {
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
