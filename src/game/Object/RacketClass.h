/*
 * Keeps the racket as plain public numbers beside a bare pointer to its display object, with one
 * shared instance behind a static owning pointer. PlaySnapshot takes a null there as the sign that
 * the pools are not filled yet.
 */
#pragma once

#include <memory>

namespace engine {
class GameObject;
}

// The player's paddle, with the three powers items give it. None of the powers has a timer:
// each lasts until the next stage load.
class RacketClass {
public:
    static constexpr float launchInterVal = 0.2f;
    static constexpr float RACKET_WIDTH_MAX = 6.0f;
    static constexpr float RACKET_WIDTH_UP_DW = 0.4f;
    static constexpr float RACKET_WIDTH_DEFAULT_NORMAL = 4.0f;
    static constexpr float RACKET_HEIGHT_NORMAL = 0.7f;
    static constexpr float RACKET_WIDTH_DEFAULT_MORE_BRICKS = 6.0f;
    static constexpr float RACKET_HEIGHT_MORE_BRICKS = 1.0f;

    static std::unique_ptr<RacketClass> m_RacketClass;
    static float g_RacketWidth;
    static float g_RacketHeight;

    RacketClass();

    // PlaySnapshot's racketFields names these data fields one by one, so a field added here is
    // lost on resume unless it is listed there too.
    float tempTime = 0.0f;
    float scaleX = 0.0f, scaleY = 0.0f;
    int missileStatus = 0;
    float missileLifeTime = 0.0f;
    int largeRacketStatus = 0;
    int magnetStatus = 0;
    float posX = 0.0f, posY = 0.0f, posZ = 0.0f;
    int color = 0;
    int status = 0;
    float vX = 0.0f, vY = 0.0f, vZ = 0.0f;
    float aX = 0.0f, aY = 0.0f, aZ = 0.0f;
    float width = 0.0f, height = 0.0f;
    float scale = 0.0f;
    // Not part of a snapshot: restoring keeps this object and switches it on or off from status.
    engine::GameObject* m_Racket = nullptr;

    void updateObjSize();
    void updateObjectPosition();
    void setToNormalSizeRacket();
    void setToLargeRacket();
    void setMissileStatus();
    void setMagnetStatus();
    void launchMissile();
    void timerUpdate();
};
