#pragma once

#include "engine/paint/TextRasteriser.h"

namespace engine {

// Text for the atlas through the browser's own 2D canvas, in a bold sans-serif face (DejaVu
// Sans where the system has it, as the desktop window uses).
class WebTextRasteriser : public TextRasteriser {
public:
    PixelImage render(std::string_view text, int pixelSize, int outline) override;
    // How far the pen moves over the text at that size, in pixels.
    float advance(std::string_view text, int pixelSize);

    // Transparent pixels on each side of the rendered text, for the edges of its glyphs.
    static constexpr int MARGIN = 2;
};

}  // namespace engine
