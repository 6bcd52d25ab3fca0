#pragma once
// Text for the atlas's pictures through SDL2_ttf, in the window's TrueType font.

#include <SDL_ttf.h>

#include <string>

#include "engine/paint/TextRasteriser.h"

namespace engine {

class SdlTextRasteriser : public TextRasteriser {
public:
    explicit SdlTextRasteriser(const std::string& fontPath);
    ~SdlTextRasteriser() override;
    SdlTextRasteriser(const SdlTextRasteriser&) = delete;
    SdlTextRasteriser& operator=(const SdlTextRasteriser&) = delete;

    PixelImage render(std::string_view text, int pixelSize, int outline) override;

private:
    TTF_Font* m_Font = nullptr;
    bool m_StartedTtf = false;
};

}  // namespace engine
