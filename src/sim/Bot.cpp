#include "sim/Bot.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/GameControllerScript.h"
#include "game/Global.h"
#include "game/Object/BallClass.h"
#include "game/Object/BlockClass.h"
#include "game/Object/RacketClass.h"
#include "game/PlayerOptions.h"
#include "game/Scenes/SettingsPanelScript.h"
#include "sim/ScenarioHost.h"
#include "sim/ScenarioRunner.h"

namespace {

using State = GC::GameState;

constexpr float BALL_RADIUS = 0.2f;
constexpr float RACKET_ANGLE = 1.0466667f;  // the racket's widest return, from straight up
// Aim offsets from -0.8 to 0.8 of the half width. An even count leaves out the exact centre:
// a ball hit there leaves exactly vertical, which no finger manages and which no bounce ever
// tilts again, so in a column with nothing left to hit it came back to the same spot for good.
constexpr int OFFSET_STEPS = 16;
constexpr float MAX_OFFSET = 0.8f;          // beyond this the game flattens the return anyway
constexpr float MARCH_STEP = 0.15f;
constexpr float MARCH_LENGTH = 150.0f;
constexpr int MAX_BOUNCES = 8;

// Reflects x into [lo, hi] the way the side walls do.
float fold(float x, float lo, float hi) {
    const float span = hi - lo;
    if (!(span > 0.0f)) return lo;
    float t = std::fmod(x - lo, 2.0f * span);
    if (t < 0.0f) t += 2.0f * span;
    return t <= span ? lo + t : hi - (t - span);
}

// Column and row of the cell under a point, or false when it is outside the field in use.
bool cellAt(float x, float y, int& i, int& j) {
    const BlockClass& origin = *BlockClass::m_BlockClass[0][0];
    const float fi = std::floor((x - (origin.posX - 0.25f)) * 2.0f);
    const float fj = std::floor(((origin.posY + 0.25f) - y) * 2.0f);
    if (!(fi >= 0.0f && fj >= 0.0f && fi < BlockClass::g_BLOCK_NUM_X && fj < BlockClass::g_BLOCK_NUM_Y)) return false;
    i = static_cast<int>(fi);
    j = static_cast<int>(fj);
    return true;
}

}  // namespace

void Bot::setEnabled(bool enabled) {
    m_Enabled = enabled;
    if (!enabled && m_FingerDown) {
        m_Host.pointerUp();
        m_FingerDown = false;
    }
    m_AimSlot = -1;
}

void Bot::beforeFrame() {
    if (!m_Enabled || GC::m_GameController == nullptr || RacketClass::m_RacketClass == nullptr) return;
    switch (GC::m_GameController->m_CurrentGameState) {
        case State::PLAY_____TOUCH_WAIT: waitForLaunch(); break;
        case State::PLAY_____PLAYING: play(); break;
        default:
            if (m_FingerDown) {
                m_Host.pointerUp();
                m_FingerDown = false;
            }
            break;
    }
}

float Bot::fingerY() const {
    // Halfway between the touch limit and the bottom of the screen, on no button.
    engine::Engine& engine = m_Host.engine();
    const engine::Camera& camera = engine.mainCamera();
    const float bottom = camera.position.y - camera.orthographicSize;
    const float limit = GC::m_GameController->m_TouchLimitYforRacketMove;
    return limit - 0.5f * (limit - bottom);
}

bool Bot::inEditor() const { return m_Host.engine().platform().isEditor(); }

void Bot::steer(float racketX) {
    m_TargetX = racketX;
    const int controlType = SettingsPanelScript::m_ControlTypeIndex;
    // In the editor the racket follows the mouse, pressed or not, whatever the control type.
    if (controlType != 1 || inEditor()) {
        // Absolute control puts the racket under the finger; with any other type the finger
        // cannot steer, and where it rests does not matter.
        putFinger(racketX);
        return;
    }
    // Relative control: the racket moves by the finger's travel times the drag sensitivity,
    // once a drag has begun.
    const GC& gc = *GC::m_GameController;
    if (!m_FingerDown || gc.m_TouchingStatus == 0) {
        putFinger(m_FingerX);
        return;
    }
    if (gc.m_TouchingStatus == 1) {
        // A first small slide starts the drag; it does not move the racket yet.
        putFinger(m_FingerX + (racketX >= RacketClass::m_RacketClass->posX ? 0.05f : -0.05f));
        return;
    }
    const float next = m_FingerX + (racketX - RacketClass::m_RacketClass->posX) / PlayerOptions::dragFactor();
    if (std::fabs(next) > 0.4f * Global::m_ScreenWidth) {
        // Out of room at the screen's edge: lift the finger and put it down again in the middle.
        m_Host.pointerUp();
        m_FingerDown = false;
        m_FingerX = 0.0f;
        return;
    }
    putFinger(next);
}

void Bot::putFinger(float worldX) {
    m_FingerX = worldX;
    engine::Engine& engine = m_Host.engine();
    float y = fingerY();
    const float limit = GC::m_GameController->m_TouchLimitYforRacketMove;
    // The editor launches only for a click below the middle of the world.
    if (inEditor()) y = std::min(y, -1.0f);
    engine::Vec2 pixel = engine.mainCamera().worldToScreen({worldX, y});
    if (!m_FingerDown) {
        // Press where no button is, so the tap never counts as a click on the panel.
        for (int tries = 0; tries < 8 && engine.ui().buttonAt(pixel) != nullptr; ++tries) {
            y = y + 0.1f * (limit - y);
            pixel = engine.mainCamera().worldToScreen({worldX, y});
        }
        m_Host.pointerDown(pixel);
        m_FingerDown = true;
    } else {
        m_Host.pointerMove(pixel);
    }
}

void Bot::waitForLaunch() {
    if (m_FingerDown) {
        // A fresh tap is needed: lift the finger first.
        m_Host.pointerUp();
        m_FingerDown = false;
        return;
    }
    // With absolute control the tap also places the racket; otherwise the ball starts where
    // the racket is, and the finger goes where it has room to slide. In the editor the click
    // leaves the racket where it is, and the mouse stays over it.
    m_TargetX = chooseLaunchX();
    if (inEditor()) {
        m_TargetX = RacketClass::m_RacketClass->posX;
        putFinger(m_TargetX);
    } else {
        putFinger(SettingsPanelScript::m_ControlTypeIndex == 0 ? m_TargetX : 0.0f);
    }
    ++m_Launches;
    m_AimSlot = -1;
}

void Bot::play() {
    const RacketClass& racket = *RacketClass::m_RacketClass;
    const float contactY = racket.posY + racket.height * 0.5f + BALL_RADIUS;
    const float bottom = racket.posY - racket.height * 0.5f;

    // The lowest ball on its way down, of either pool; slot numbers of the go-through pool
    // follow the main pool's.
    const BallClass* lowest = nullptr;
    int lowestSlot = -1;
    const BallClass* anyLowest = nullptr;
    auto consider = [&](const BallClass& ball, int slot) {
        if (ball.status != 1 || ball.posY < bottom) return;
        if (anyLowest == nullptr || ball.posY < anyLowest->posY) anyLowest = &ball;
        if (!(ball.vY < 0.0f)) return;
        if (lowest == nullptr || ball.posY < lowest->posY) {
            lowest = &ball;
            lowestSlot = slot;
        }
    };
    const BallClass::InPlaySet& inPlay = BallClass::inPlay();
    inPlay.forEach(0, BallClass::g_BALL_NUM_MAX, [&](int i) { consider(*BallClass::m_BallClass[i], i); });
    const int first = BallClass::GO_THROUGH_FIRST_BIT;
    inPlay.forEach(first, BallClass::GO_THROUGH_END, [&](int i) {
        consider(*BallClass::m_BallClassByRewardAd[i - first], BallClass::BALL_NUM_MAX_FOR_HAIRETU + i - first);
    });

    const float lo = BALL_RADIUS - Global::m_LimitX;
    const float hi = Global::m_LimitX - BALL_RADIUS;
    if (lowest == nullptr) {
        // Nothing falls yet: wait under the lowest ball.
        if (anyLowest != nullptr) m_TargetX = fold(anyLowest->posX, lo, hi);
        if (m_AimSlot != -1) ++m_Catches;
        m_AimSlot = -1;
        steer(m_TargetX);
        return;
    }

    const float t = lowest->posY > contactY ? (lowest->posY - contactY) / -lowest->vY : 0.0f;
    const float crossX = fold(lowest->posX + lowest->vX * t, lo, hi);
    if (lowestSlot != m_AimSlot || std::fabs(crossX - m_AimCrossX) > 0.25f) {
        if (m_AimSlot != -1 && lowestSlot != m_AimSlot) ++m_Catches;
        m_AimSlot = lowestSlot;
        m_AimCrossX = crossX;
        m_AimRacketX = chooseRacketX(crossX);
    } else {
        // Same ball, same course: keep the aim but follow small drifts of the crossing.
        m_AimRacketX += crossX - m_AimCrossX;
        m_AimCrossX = crossX;
    }
    steer(m_AimRacketX);
}

float Bot::chooseLaunchX() {
    // The first ball leaves almost straight up from where the finger lands.
    const RacketClass& racket = *RacketClass::m_RacketClass;
    const float y = racket.posY + racket.height * 0.5f + BALL_RADIUS * 1.01f;
    const float limit = Global::m_LimitX - 0.5f;
    const int count = static_cast<int>(2.0f * limit / 0.5f) + 1;
    // Ties go to a place that moves on with every launch.
    const float preferred = fold(static_cast<float>(m_Launches) * 3.7f - limit, -limit, limit);
    float bestX = 0.0f;
    float bestScore = -1.0f;
    float bestDistance = 0.0f;
    for (int k = 0; k < count; ++k) {
        const float x = -limit + 0.5f * static_cast<float>(k);
        const float score = scorePath(x, y, 0.0f, 1.0f);
        const float distance = std::fabs(x - preferred);
        if (score > bestScore || (score == bestScore && distance < bestDistance)) {
            bestScore = score;
            bestX = x;
            bestDistance = distance;
        }
    }
    return bestX;
}

float Bot::chooseRacketX(float crossX) {
    const RacketClass& racket = *RacketClass::m_RacketClass;
    const float halfWidth = racket.width * 0.5f;
    const float y = racket.posY + racket.height * 0.5f + BALL_RADIUS * 1.01f;
    static const float PREFERENCES[] = {0.0f, 0.45f, -0.3f, 0.7f, -0.6f, 0.2f, -0.15f, 0.55f, -0.45f};
    const float preferred = PREFERENCES[m_Catches % 9];
    float bestOffset = 0.0f;
    float bestScore = -1.0f;
    float bestDistance = 0.0f;
    for (int k = 0; k < OFFSET_STEPS; ++k) {
        const float f = -MAX_OFFSET + 2.0f * MAX_OFFSET * static_cast<float>(k) / (OFFSET_STEPS - 1);
        const float theta = f * RACKET_ANGLE;
        const float score = scorePath(crossX, y, std::sin(theta), std::cos(theta));
        const float distance = std::fabs(f - preferred);
        if (score > bestScore || (score == bestScore && distance < bestDistance)) {
            bestScore = score;
            bestOffset = f;
            bestDistance = distance;
        }
    }
    // The ball meets the racket at crossX; the racket stands so that this is the chosen offset.
    return crossX - bestOffset * halfWidth;
}

namespace {
// What the ball's square would touch at (x, y): 0 nothing, 1 only unbreakable blocks, 2 a
// breakable block.
int touchAt(float x, float y) {
    int result = 0;
    const float corners[4][2] = {{x - BALL_RADIUS, y - BALL_RADIUS},
                                 {x + BALL_RADIUS, y - BALL_RADIUS},
                                 {x - BALL_RADIUS, y + BALL_RADIUS},
                                 {x + BALL_RADIUS, y + BALL_RADIUS}};
    for (const auto& corner : corners) {
        int i = 0, j = 0;
        if (!cellAt(corner[0], corner[1], i, j)) continue;
        const BlockClass& b = *BlockClass::m_BlockClass[j][i];
        if (b.status != 1) continue;
        if (b.couldBreakFlag == 1) return 2;
        result = 1;
    }
    return result;
}
}  // namespace

// Follows a ball's path from (x, y) upward, off the walls and off unbreakable blocks, to the
// first breakable block it would touch. Higher is better: a breakable block reached with few
// bounces, then a path that comes back down, then one that ends nowhere.
float Bot::scorePath(float x, float y, float dirX, float dirY) const {
    const float lo = BALL_RADIUS - Global::m_LimitX;
    const float hi = Global::m_LimitX - BALL_RADIUS;
    const float top = Global::m_LimitY - BALL_RADIUS;
    const float startY = y;
    const int steps = static_cast<int>(MARCH_LENGTH / MARCH_STEP);
    int bounces = 0;
    for (int s = 0; s < steps && bounces <= MAX_BOUNCES; ++s) {
        const float oldX = x, oldY = y;
        x += dirX * MARCH_STEP;
        y += dirY * MARCH_STEP;
        if (x < lo) {
            x = 2.0f * lo - x;
            dirX = -dirX;
        } else if (x > hi) {
            x = 2.0f * hi - x;
            dirX = -dirX;
        }
        if (y > top) {
            y = 2.0f * top - y;
            dirY = -dirY;
        }
        if (dirY < 0.0f && y < startY) return 1.0f - 0.05f * static_cast<float>(bounces);
        const int touched = touchAt(x, y);
        if (touched == 2) return 2.0f - 0.05f * static_cast<float>(bounces);
        if (touched == 1) {
            // Off an unbreakable block: reverse whichever motion ran into it.
            const bool acrossX = touchAt(x, oldY) != 0;
            const bool acrossY = touchAt(oldX, y) != 0;
            if (acrossX || !acrossY) dirX = -dirX;
            if (acrossY || !acrossX) dirY = -dirY;
            x = oldX;
            y = oldY;
            ++bounces;
        }
    }
    return 0.0f;
}

void registerBotCommands(ScenarioRunner& runner, ScenarioHost& host) {
    auto bot = std::make_shared<Bot>(host);
    runner.addCommand("bot", [bot](const std::vector<std::string>& words) -> std::string {
        if (words.size() != 2 || (words[1] != "on" && words[1] != "off")) return "usage: bot on|off";
        bot->setEnabled(words[1] == "on");
        return "";
    });
    runner.addFrameHook([bot] { bot->beforeFrame(); });
}
