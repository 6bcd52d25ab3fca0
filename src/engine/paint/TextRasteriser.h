#pragma once

#include <string_view>

#include "engine/paint/PixelImage.h"

namespace engine {

// Turns a line of text into pixels with the backend's bold face: SDL_ttf in the window, the
// browser's own text drawing in the page. The painter stamps the result into pictures.
class TextRasteriser {
public:
    virtual ~TextRasteriser() = default;

    // White text whose alpha is its coverage, `pixelSize` to the em, grown by `outline`
    // pixels on every side when `outline` is above 0 (so an outlined and a plain rendering of
    // the same text line up when centred on each other). Empty when it cannot.
    virtual PixelImage render(std::string_view text, int pixelSize, int outline) = 0;
};

}  // namespace engine
