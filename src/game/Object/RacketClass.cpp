#include "game/Object/RacketClass.h"

#include "engine/Engine.h"
#include "game/Object/MissileClass.h"
#include "game/Object/ObjectTemplates.h"

std::unique_ptr<RacketClass> RacketClass::m_RacketClass;
float RacketClass::g_RacketWidth = 0.0f;
float RacketClass::g_RacketHeight = 0.0f;

namespace {
constexpr float FIXED_STEP = 1.0f / 60.0f;  // the game's step per frame, whatever the real frame time
}

RacketClass::RacketClass() {
    tempTime = 0.3f;
    m_Racket = &engine::Engine::get().scene().instantiate(ObjectTemplates::instance()->m_RacketTemplate);
    width = 4.0f;
    height = 0.7f;
    updateObjSize();
}

void RacketClass::updateObjSize() { m_Racket->setLocalScale({width, height, 1.0f}); }

void RacketClass::updateObjectPosition() { m_Racket->setPosition({posX, posY, 0.0f}); }

// The picture follows the box at once: drawn at its old width, balls would bounce off empty
// space beside it until the next stage load.
void RacketClass::setToNormalSizeRacket() {
    width = 4.0f;
    scaleX = 4.0f;
    scaleY = height;
    updateObjSize();
}

void RacketClass::setToLargeRacket() {
    largeRacketStatus = 1;
    width = 2.0f * width;
    scaleX = width;
    scaleY = height;
    updateObjSize();
}

void RacketClass::setMissileStatus() {
    missileStatus = 1;
    missileLifeTime = 10.0f;
}

void RacketClass::setMagnetStatus() { magnetStatus = 1; }

void RacketClass::launchMissile() {
    if (tempTime < launchInterVal) {
        tempTime += FIXED_STEP;
        return;
    }
    tempTime = 0.0f;
    MissileClass::launchMissile();
}

void RacketClass::timerUpdate() {
    if (missileStatus == 1) launchMissile();
    updateObjectPosition();
}
