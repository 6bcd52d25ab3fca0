#include "game/Object/MissileClass.h"

#include "engine/Engine.h"
#include "game/Object/ObjectTemplates.h"

std::unique_ptr<MissileClass> MissileClass::m_MissileClass[MISSILE_NUM_MAX];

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

// Flight and block hits come with the missiles.
void MissileClass::timerUpdate() { updateObjPos(); }
void MissileClass::updateObjPos() { m_Missile->setPosition({posX, posY, 0.0f}); }
void MissileClass::launchMissile() {}

int MissileClass::countActiveMissiles() {
    int count = 0;
    for (const auto& missile : m_MissileClass) count += missile->status == 1 ? 1 : 0;
    return count;
}
