#pragma once

#include <array>

#include "engine/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The paper thrown up at a clear: a fixed set of pieces made at start-up, apart from the
// particle pool so that a clear never crowds out the fragments of the last breaks.
class Confetti {
public:
    static constexpr int PIECES = 90;
    static constexpr float SECONDS = 2.0f;  // the longest a piece lives: the banner's time

    // Makes the pieces, hidden. Once, before the first frame.
    void create(engine::Scene& scene);
    // Throws every piece up from (x, y); `scale` is the field's zoom against the normal one,
    // `random` a number from 0 to 1 per call.
    template <typename Random>
    void launch(float x, float y, float scale, Random&& random) {
        for (Piece& p : m_Pieces) {
            const float angle = 1.5708f + 2.8f * (random() - 0.5f);
            const float speed = scale * (7.0f + 12.0f * random());
            p.x = x;
            p.y = y;
            p.vx = speed * cosine(angle);
            p.vy = speed * sine(angle);
            p.size = scale * (0.38f + 0.2f * random());
            p.life = SECONDS - 0.5f * random();
            p.age = 0.0f;
            p.spin = 6.0f + 8.0f * random();
        }
        m_Gravity = -11.0f * scale;
        start();
    }
    void update(float seconds);
    void clear();
    void setShown(bool shown);
    int active() const { return m_Active; }

private:
    struct Piece {
        float x = 0.0f, y = 0.0f, vx = 0.0f, vy = 0.0f;
        float size = 0.1f, life = 0.0f, age = 0.0f, spin = 0.0f;
        engine::GameObject* object = nullptr;
    };
    static float sine(float a);
    static float cosine(float a);
    void start();
    void draw(const Piece& p, int index) const;

    std::array<Piece, PIECES> m_Pieces{};
    float m_Gravity = 0.0f;
    int m_Active = 0;
};
