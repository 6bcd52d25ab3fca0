/*
 * Renders white text into RGBA images with one font, resized for each call. Without a font, or
 * when SDL_ttf fails, render returns an empty image.
 */
#include "engine/sdl/SdlTextRasteriser.h"

#include <cstring>

namespace engine {

SdlTextRasteriser::SdlTextRasteriser(const std::string& fontPath) {
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0) return;
        // Only the object that started SDL_ttf shuts it down, after closing its font.
        m_StartedTtf = true;
    }
    m_Font = TTF_OpenFont(fontPath.c_str(), 100);
}

SdlTextRasteriser::~SdlTextRasteriser() {
    if (m_Font != nullptr) TTF_CloseFont(m_Font);
    if (m_StartedTtf) TTF_Quit();
}

PixelImage SdlTextRasteriser::render(std::string_view text, int pixelSize, int outline) {
    if (m_Font == nullptr || text.empty() || pixelSize <= 0) return {};
    TTF_SetFontSize(m_Font, pixelSize);
    TTF_SetFontOutline(m_Font, outline > 0 ? outline : 0);
    // A string_view need not end in a zero, which SDL_ttf's C string requires.
    const std::string copy(text);
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(m_Font, copy.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_SetFontOutline(m_Font, 0);
    if (glyphs == nullptr) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (rgba == nullptr) return {};
    PixelImage image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because a surface's pitch may exceed width * 4.
        std::memcpy(image.at(0, y), static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
