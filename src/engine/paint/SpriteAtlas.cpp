/*
 * Finds pictures by name, with white as the fallback, and maps texture coordinates back to pixels.
 */
#include "engine/paint/SpriteAtlas.h"

#include <cmath>

namespace engine {

const AtlasSprite& SpriteAtlas::find(std::string_view name) const {
    const auto it = m_Sprites.find(name);
    return it != m_Sprites.end() ? it->second : m_White;
}

// Reverses the division made when the atlas was built: 12 / 1024 comes back as pixel 12.
PixelRect SpriteAtlas::cellOf(const AtlasSprite& s) const {
    const float w = static_cast<float>(m_Image.width);
    const float h = static_cast<float>(m_Image.height);
    const int x0 = static_cast<int>(std::lround(s.u0 * w));
    const int y0 = static_cast<int>(std::lround(s.v0 * h));
    return {x0, y0, static_cast<int>(std::lround(s.u1 * w)) - x0, static_cast<int>(std::lround(s.v1 * h)) - y0};
}

}  // namespace engine
