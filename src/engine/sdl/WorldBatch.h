#pragma once
// Turns the scene's world sprites (WorldSprites) into textured quads for SDL_RenderGeometry,
// one vertex list per depth layer. The vertex lists are kept between frames, so a frame
// allocates nothing once they have grown.

#include <SDL.h>

#include <array>
#include <vector>

#include "engine/WorldSprites.h"

namespace engine {

class WorldBatch {
public:
    using Layer = WorldSprites::Layer;
    static constexpr int LAYER_COUNT = WorldSprites::LAYER_COUNT;

    void build(const Scene& scene, const Camera& camera, const Screen& screen, const SpriteAtlas& atlas);

    const std::vector<SDL_Vertex>& vertices(Layer layer) const { return m_Vertices[layer]; }
    // Six per quad, for the largest layer; every layer uses a prefix.
    const std::vector<int>& indices() const { return m_Indices; }
    // Sprites that would be drawn, including those outside the view.
    int spriteCount() const { return m_SpriteCount; }

private:
    std::array<std::vector<SDL_Vertex>, LAYER_COUNT> m_Vertices;
    std::vector<int> m_Indices;
    int m_SpriteCount = 0;
};

}  // namespace engine
