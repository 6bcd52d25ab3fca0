#pragma once

#include <array>
#include <string>

#include "engine/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// A fixed number of short-lived pictures in the world: the fragments of broken blocks, the
// sparks of a caught item, the puffs behind missiles, the marks where balls left, the
// flashes on unbreakable blocks. Each particle owns a display object from start-up on, so
// spawning and dying only show, hide, move and colour objects that already exist: the pool
// never allocates, and a spawn into a full pool is dropped and counted.
class ParticlePool {
public:
    static constexpr int CAPACITY = 4096;

    struct Spawn {
        float x = 0.0f, y = 0.0f, z = 0.0f;  // world; z chooses the drawing band
        float vx = 0.0f, vy = 0.0f;          // world units per second
        float gravity = 0.0f;                // added to vy per second
        float size = 0.1f;                   // world units across
        float grow = 0.0f;                   // size change per second
        float life = 0.5f;                   // seconds
        float fade = 0.4f;                   // share of the life at the end over which it fades out
        engine::Color color;
        const std::string* sprite = nullptr;
    };

    // Makes the display objects, hidden. Once, before the first frame.
    void create(engine::Scene& scene);
    bool spawn(const Spawn& spawn);
    // Moves, ages and redraws every live particle by `seconds`; the dead are hidden.
    void update(float seconds);
    void clear();
    // Hides or shows again the live particles, which keep their place in life meanwhile.
    void setShown(bool shown);

    int active() const { return m_Active; }
    int peak() const { return m_Peak; }
    long long dropped() const { return m_Dropped; }
    void resetPeak() { m_Peak = m_Active; }

private:
    struct Particle {
        Spawn s;
        float age = 0.0f;
        engine::GameObject* object = nullptr;
    };
    void draw(const Particle& p) const;

    // Live particles are the first m_Active; a death swaps the last live one into its place.
    std::array<Particle, CAPACITY> m_Particles;
    int m_Active = 0;
    int m_Peak = 0;
    long long m_Dropped = 0;
};
