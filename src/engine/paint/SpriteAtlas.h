#pragma once
// Every picture of the game in one image, uploaded by a backend as one texture. Pictures are
// painted by code at start-up (AtlasBuilder); nothing is read from files.

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "engine/paint/PixelImage.h"

namespace engine {

// How the user interface fits a picture to an element's rectangle.
enum class SpriteFit {
    KEEP_ASPECT,  // as large as fits at the picture's own aspect, centred
    FRAME,        // nine slices: fixed corners, stretched edges and middle
    FLAT,         // one colour, stretched; sampled in its middle so its edges never fade
    STRETCH,      // the whole picture stretched over the rectangle (a glow over the screen)
};

struct AtlasSprite {
    // Texture coordinates, 0 to 1, top-left origin.
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
    // World size of the picture at scale 1, relative to the object's scale (a block's picture
    // is larger so that it fills its cell at the block's scale).
    float pictureScale = 1.0f;
    // Corner size of a frame, as texture coordinates.
    float borderU = 0.0f;
    float borderV = 0.0f;
    // Width over height of the picture as painted.
    float aspect = 1.0f;
    SpriteFit fit = SpriteFit::KEEP_ASPECT;
    // Drawn in the world never narrower than this many pixels, whatever the camera.
    float minPixels = 0.0f;
    // Width in pixels it was painted at.
    int pixels = 0;
    // The same picture painted smaller ("ball@16" for "ball"), largest first, for drawing at
    // about those sizes: a ball a few pixels across drawn from a large picture shimmers, as
    // linear filtering reads only four of its texels.
    struct Variant {
        float u0, v0, u1, v1;
        int pixels;
    };
    std::array<Variant, 4> smaller{};
    int smallerCount = 0;
};

class SpriteAtlas {
public:
    // Always present: plain white (also what an unknown name gets), and the shape of filled
    // rounded rectangles as a frame.
    static constexpr const char* WHITE = "white";
    static constexpr const char* ROUND_FILL = "round_fill";

    const PixelImage& image() const { return m_Image; }
    const AtlasSprite& find(std::string_view name) const;
    bool has(std::string_view name) const { return m_Sprites.find(name) != m_Sprites.end(); }
    // The pixel rectangle a picture was painted in.
    PixelRect cellOf(const AtlasSprite& sprite) const;

private:
    friend class AtlasBuilder;

    PixelImage m_Image;
    // Looked up by string_view without making a string: the frame allocates nothing.
    std::map<std::string, AtlasSprite, std::less<>> m_Sprites;
    AtlasSprite m_White;
};

}  // namespace engine
