#pragma once

#include <memory>

namespace engine {
class GameObject;
}

// A missile of the racket's missile power: flies straight up and breaks every live block
// it touches.
class MissileClass {
public:
    static constexpr int MISSILE_NUM_MAX = 20;
    static constexpr float MISSILE_WIDTH = 0.3f;
    static constexpr float MISSILE_HEIGHT = 0.8f;
    static constexpr float MISSILE_SPEED = 20.0f;
    // Missiles fly on well past the top wall before they are let go (above this times the top
    // limit), so a volley near the top still clears the upper rows.
    static constexpr float MISSILE_EXIT_FACTOR = 1.5f;
    static constexpr float WIDE_RACKET_WIDTH = 6.0f;
    static constexpr float MAGNET_TIME = 20.0f;
    static constexpr float MISSILE_TIME = 3.0f;
    static constexpr float LARGE_RACKET_TIME = 20.0f;
    static constexpr float MIISSILE_LAUNCH_INTERVAL = 0.2f;

    static std::unique_ptr<MissileClass> m_MissileClass[MISSILE_NUM_MAX];

    MissileClass();

    float scaleX = 0.0f, scaleY = 0.0f;
    float posX = 0.0f, posY = 0.0f, posZ = 0.0f;
    int color = 0;
    int status = 0;
    float vX = 0.0f, vY = 0.0f, vZ = 0.0f;
    float aX = 0.0f, aY = 0.0f, aZ = 0.0f;
    float width = 0.0f, height = 0.0f;
    float scale = 0.0f;
    engine::GameObject* m_Missile = nullptr;

    void setStatusAndVisible(int _status);
    void timerUpdate();
    void updateObjPos();
    void move();
    void checkCollideWithBlocks();

    // One volley: the right missile, then the left one; a full pool fires fewer or none.
    static void launchMissile();
    static int countActiveMissiles();
};
