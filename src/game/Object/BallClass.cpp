#include "game/Object/BallClass.h"

#include "engine/Engine.h"
#include "game/Object/ObjectTemplates.h"

std::unique_ptr<BallClass> BallClass::m_BallClass[BALL_NUM_MAX_FOR_HAIRETU];
std::unique_ptr<BallClass> BallClass::m_BallClassByRewardAd[BALL_NUM_MAX_BY_REWARD_AD];
float BallClass::g_BALL_SPEED_DEFAULT = 0.0f;
int BallClass::g_BALL_NUM_MAX = 0;
float BallClass::g_BallDeletePosFromRacket = 0.0f;
float BallClass::ballSpeed = 0.0f;

BallClass::BallClass() {
    m_Ball = &engine::Engine::get().scene().instantiate(ObjectTemplates::instance()->m_BallTemplate);
    radius = 0.2f;
    scale = 0.4f;
    m_Ball->setLocalScale({2.0f * radius, 2.0f * radius, 1.0f});
}

void BallClass::setStatusAndVisible(int _status) {
    status = _status;
    m_Ball->setActive(_status == 1);
}

void BallClass::timerUpdate() {
    move();
    updateObjPos();
}

void BallClass::updateObjPos() { m_Ball->setPosition({posX, posY, 0.0f}); }

// Motion and collisions come with the ball physics.
void BallClass::move() {}
void BallClass::launchBall(int _tapToStartFlag) { (void)_tapToStartFlag; }
void BallClass::launchMultiBall() {
    for (int i = 0; i < 3; ++i) launchBall(0);
}
void BallClass::launchGoThroughBallByRewardAd() {}
void BallClass::addBallWithPosXPosYVxVy(float _posX, float _posY, float _vX, float _vY) {
    (void)_posX;
    (void)_posY;
    (void)_vX;
    (void)_vY;
}
void BallClass::splitBalls() {}
void BallClass::splitBallsByRewardAd() {}
void BallClass::speedUp() {}

int BallClass::countActiveBalls() {
    int count = 0;
    for (int i = 0; i < g_BALL_NUM_MAX; ++i) count += m_BallClass[i]->status == 1 ? 1 : 0;
    for (const auto& ball : m_BallClassByRewardAd) count += ball->status == 1 ? 1 : 0;
    return count;
}
