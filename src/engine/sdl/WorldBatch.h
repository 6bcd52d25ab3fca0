#pragma once
// Turns the scene's world sprites into textured quads for SDL_RenderGeometry, one vertex
// list per depth layer. Needs SDL2 (for its vertex type) and the sprite atlas. The vertex
// lists are kept between frames, so a frame allocates nothing once they have grown.

#include <SDL.h>

#include <array>
#include <vector>

namespace engine {

class Camera;
class GameObject;
class Scene;
class SpriteAtlas;
struct Screen;

class WorldBatch {
public:
    // Back to front. The game puts the back plate at z 1, play objects at 0 and falling items
    // at 0.01, and wants the items over the blocks; so the layers go by z band rather than by
    // depth: z >= 1 at the back, z <= 0 in the middle, 0 < z < 1 in front. Within a layer
    // objects keep their creation order, later ones on top.
    enum Layer { BACK, MIDDLE, FRONT, LAYER_COUNT };
    static Layer layerOf(float z);

    void build(const Scene& scene, const Camera& camera, const Screen& screen, const SpriteAtlas& atlas);

    const std::vector<SDL_Vertex>& vertices(Layer layer) const { return m_Vertices[layer]; }
    // Six per quad, for the largest layer; every layer uses a prefix.
    const std::vector<int>& indices() const { return m_Indices; }
    // Sprites that would be drawn, including those outside the view.
    int spriteCount() const { return m_SpriteCount; }

    static bool isUnderCanvas(const GameObject& object);

private:
    std::array<std::vector<SDL_Vertex>, LAYER_COUNT> m_Vertices;
    std::vector<int> m_Indices;
    int m_SpriteCount = 0;
};

}  // namespace engine
