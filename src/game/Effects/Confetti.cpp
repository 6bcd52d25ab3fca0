/*
 * Moves and fades a fixed set of paper pieces over their short lives. The launch template in the
 * header fills in each piece's motion and calls start(), which shows them; update() then ages,
 * moves and redraws them until each one's life runs out. Scene objects are reused between
 * launches, so create() has to come first.
 */
#include "game/Effects/Confetti.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace {
const char* const PICTURE = "fragment";
// In front of the blocks, with the other effects.
constexpr float Z = 0.02f;
const engine::Color COLOURS[] = {
    {1.0f, 0.84f, 0.2f, 1.0f}, {0.3f, 0.85f, 1.0f, 1.0f}, {1.0f, 0.4f, 0.55f, 1.0f},
    {0.5f, 1.0f, 0.45f, 1.0f}, {0.75f, 0.5f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f},
};
constexpr int COLOUR_COUNT = static_cast<int>(sizeof(COLOURS) / sizeof(COLOURS[0]));
}  // namespace

float Confetti::sine(float a) { return std::sin(a); }
float Confetti::cosine(float a) { return std::cos(a); }

void Confetti::create(engine::Scene& scene) {
    for (Piece& p : m_Pieces) {
        p.object = &scene.createObject("Confetti");
        p.object->setSprite(PICTURE);
        p.object->setActive(false);
    }
}

void Confetti::start() {
    m_Active = 0;
    for (int i = 0; i < PIECES; ++i) {
        const Piece& p = m_Pieces[static_cast<size_t>(i)];
        if (p.object == nullptr) continue;
        // Drawn before it is activated, so a reused object doesn't appear with its last place and
        // faded colour.
        draw(p, i);
        p.object->setActive(true);
        ++m_Active;
    }
}

// A piece turns as it falls: its width swings, so it flutters without a rotated picture.
void Confetti::draw(const Piece& p, int index) const {
    const float left = p.life - p.age;
    // Opaque until the last 35% of its life: with a life of 2 s, the fade starts at 1.3 s and
    // alpha is 0.5 at 1.65 s.
    const float alpha = std::clamp(left / (0.35f * p.life), 0.0f, 1.0f);
    const float turn = std::fabs(std::cos(p.spin * p.age));
    const engine::Color c = COLOURS[index % COLOUR_COUNT];
    p.object->setPosition({p.x, p.y, Z});
    p.object->setLocalScale({p.size * (0.25f + 0.75f * turn), p.size, 1.0f});
    p.object->setColor({c.r, c.g, c.b, c.a * alpha});
}

void Confetti::update(float seconds) {
    if (m_Active == 0) return;
    m_Active = 0;
    for (int i = 0; i < PIECES; ++i) {
        Piece& p = m_Pieces[static_cast<size_t>(i)];
        if (p.object == nullptr || !p.object->activeSelf()) continue;
        p.age += seconds;
        if (p.age >= p.life) {
            p.object->setActive(false);
            continue;
        }
        // Paper meets the air: the fall slows to a drift.
        p.vy += m_Gravity * seconds;
        p.vx *= 1.0f - 1.5f * seconds;
        // Drag acts only on the way down, so falling speed levels off near half of m_Gravity.
        if (p.vy < 0.0f) p.vy *= 1.0f - 2.0f * seconds;
        p.x += p.vx * seconds;
        p.y += p.vy * seconds;
        draw(p, i);
        ++m_Active;
    }
}

void Confetti::clear() {
    for (Piece& p : m_Pieces) {
        if (p.object != nullptr) p.object->setActive(false);
        // Marks the piece as ended, so that a later setShown(true) can't bring it back.
        p.age = p.life;
    }
    m_Active = 0;
}

void Confetti::setShown(bool shown) {
    for (Piece& p : m_Pieces) {
        if (p.object != nullptr && p.age < p.life) p.object->setActive(shown);
    }
}
