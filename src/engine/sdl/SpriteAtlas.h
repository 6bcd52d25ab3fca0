#pragma once
// One texture holding every sprite picture, painted with code at start-up (no image files).
// Needs SDL2 only; words are drawn as text over plain plates. Unknown sprite names map to
// plain white.

#include <SDL.h>

#include <string>
#include <unordered_map>

namespace engine {

class AtlasSprite {
public:
    // Texture coordinates, 0 to 1.
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
    // World size of the picture at scale 1, relative to the object's scale: the block's
    // picture is larger so that it fills its 0.5 cell at the block scale of 0.375.
    float pictureScale = 1.0f;
    // Frame width for nine-slice drawing, as texture coordinates.
    float borderU = 0.0f;
    float borderV = 0.0f;
    // Width in pixels it was painted at.
    int pixels = 0;
    // The same picture painted smaller ("ball@16" for "ball"), for drawing at about that size;
    // null when there is none.
    const AtlasSprite* smaller = nullptr;
    // Drawn never narrower than this many pixels, whatever the camera.
    float minPixels = 0.0f;
};

class SpriteAtlas {
public:
    SpriteAtlas() = default;
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    bool build(SDL_Renderer* renderer);

    const AtlasSprite& find(const std::string& name) const;
    bool has(const std::string& name) const { return m_Sprites.count(name) != 0; }
    SDL_Texture* texture() const { return m_Texture; }

    // Always present: the picture of unknown names, and the shape of filled rounded rectangles.
    static constexpr const char* WHITE = "white";
    static constexpr const char* ROUND_FILL = "round_fill";

private:
    SDL_Texture* m_Texture = nullptr;
    std::unordered_map<std::string, AtlasSprite> m_Sprites;
    AtlasSprite m_White;
};

}  // namespace engine
