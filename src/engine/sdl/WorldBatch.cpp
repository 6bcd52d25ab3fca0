/*
 * Converts the sprites handed over by WorldSprites::forEach into four coloured, textured vertices
 * each, appended to their layer's list in the order received. One index list serves every layer,
 * because quad q takes vertices 4q to 4q + 3 in whichever list it is.
 */
#include "engine/sdl/WorldBatch.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Clamping first keeps values above 1 from wrapping in the 8-bit result.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

void WorldBatch::build(const Scene& scene, const Camera& camera, const Screen& screen, const SpriteAtlas& atlas) {
    for (auto& layer : m_Vertices) layer.clear();
    const float h = static_cast<float>(screen.height);
    m_SpriteCount = WorldSprites::forEach(scene, camera, screen, atlas,
                                          [&](Layer layer, const AtlasSprite& sprite, Rect r, Color c) {
        // SDL counts rows from the top.
        const float left = r.x;
        const float right = r.x + r.width;
        // With a screen height of 1000, r.y 100 and r.height 50, top is 850 and bottom 900.
        const float top = h - (r.y + r.height);
        const float bottom = h - r.y;
        const SDL_Color color{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
        std::vector<SDL_Vertex>& out = m_Vertices[layer];
        out.push_back({{left, top}, color, {sprite.u0, sprite.v0}});
        out.push_back({{right, top}, color, {sprite.u1, sprite.v0}});
        out.push_back({{right, bottom}, color, {sprite.u1, sprite.v1}});
        out.push_back({{left, bottom}, color, {sprite.u0, sprite.v1}});
    });

    size_t quads = 0;
    for (const auto& layer : m_Vertices) quads = std::max(quads, layer.size() / 4);
    // Indices only grow, starting after the quads already covered; quad 1 adds 4, 5, 6, 4, 6, 7.
    for (size_t q = m_Indices.size() / 6; q < quads; ++q) {
        const int b = static_cast<int>(q * 4);
        m_Indices.insert(m_Indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
}

}  // namespace engine
