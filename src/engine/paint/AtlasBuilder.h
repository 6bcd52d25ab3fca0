#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/paint/SpriteAtlas.h"
#include "engine/paint/SpritePainter.h"

namespace engine {

class TextRasteriser;

// Collects the pictures to paint, then packs them on shelves of one image and paints each in
// its cell, with a transparent gap around it so linear filtering never reaches a neighbour.
// A picture named "name@N" is "name" painted N pixels wide, and becomes one of its smaller
// sizes.
class AtlasBuilder {
public:
    struct Picture {
        std::string name;
        int width = 0;   // pixels of its cell
        int height = 0;
        std::function<void(SpritePainter&)> paint;
        SpriteFit fit = SpriteFit::KEEP_ASPECT;
        // Frame corners as a fraction of the cell's width (FRAME only).
        float border = 0.0f;
        float pictureScale = 1.0f;
        // See AtlasSprite::minPixels.
        float minPixels = 0.0f;
    };

    // Starts with the engine's own pictures (SpriteAtlas::WHITE and ROUND_FILL).
    AtlasBuilder();

    void add(Picture picture);
    bool has(const std::string& name) const;
    SpriteAtlas build() const;

    static constexpr int ATLAS_WIDTH = 1024;
    static constexpr int PADDING = 2;

private:
    std::vector<Picture> m_Pictures;
};

// What a backend asks the program for at start-up: the pictures to put in its atlas, with
// the backend's text for those that carry words.
using PictureSource = std::function<void(AtlasBuilder&, TextRasteriser&)>;

}  // namespace engine
