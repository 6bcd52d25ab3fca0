/*
 * Runs the particles through their life: spawn() takes the first free slot, update() ages, moves
 * and redraws the live ones, and clear() ends them all at once. create() must come first, since
 * without display objects each spawn is refused.
 */
#include "game/Effects/ParticlePool.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Scene.h"

void ParticlePool::create(engine::Scene& scene) {
    for (Particle& p : m_Particles) {
        p.object = &scene.createObject("Particle");
        p.object->setActive(false);
    }
}

bool ParticlePool::spawn(const Spawn& spawn) {
    if (m_Active >= CAPACITY || m_Particles[0].object == nullptr) {
        ++m_Dropped;
        return false;
    }
    Particle& p = m_Particles[static_cast<size_t>(m_Active++)];
    m_Peak = std::max(m_Peak, m_Active);
    p.s = spawn;
    p.age = 0.0f;
    // The sprite is set only when it differs from the one the slot's last particle left behind.
    if (spawn.sprite != nullptr && p.object->sprite() != *spawn.sprite) p.object->setSprite(*spawn.sprite);
    draw(p);
    p.object->setActive(true);
    return true;
}

void ParticlePool::draw(const Particle& p) const {
    const Spawn& s = p.s;
    const float left = s.life - p.age;
    const float fadeTime = s.fade * s.life;
    // With life 0.5 and fade 0.4 the particle stays opaque for 0.3 s, then fades over the last 0.2
    // s. A zero fade keeps it opaque to the end.
    const float alpha = fadeTime > 0.0f ? std::clamp(left / fadeTime, 0.0f, 1.0f) : 1.0f;
    const float size = std::max(0.0f, s.size + s.grow * p.age);
    p.object->setPosition({s.x, s.y, s.z});
    p.object->setLocalScale({size, size, 1.0f});
    p.object->setColor({s.color.r, s.color.g, s.color.b, s.color.a * alpha});
}

void ParticlePool::update(float seconds) {
    for (int i = 0; i < m_Active;) {
        Particle& p = m_Particles[static_cast<size_t>(i)];
        p.age += seconds;
        if (p.age >= p.s.life) {
            p.object->setActive(false);
            // The swap also exchanges the display objects, so the dead particle's hidden object
            // waits in the freed slot for the next spawn.
            std::swap(p, m_Particles[static_cast<size_t>(--m_Active)]);
            continue;  // the particle swapped in has not moved yet
        }
        // Speed changes before position, so this step's gravity already counts in this step's
        // move.
        p.s.vy += p.s.gravity * seconds;
        p.s.x += p.s.vx * seconds;
        p.s.y += p.s.vy * seconds;
        draw(p);
        ++i;
    }
}

void ParticlePool::clear() {
    for (int i = 0; i < m_Active; ++i) m_Particles[static_cast<size_t>(i)].object->setActive(false);
    m_Active = 0;
}

void ParticlePool::setShown(bool shown) {
    for (int i = 0; i < m_Active; ++i) m_Particles[static_cast<size_t>(i)].object->setActive(shown);
}
