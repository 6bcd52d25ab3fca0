/*
 * Renders a string to a white texture on first request and hands out the stored entry on later
 * calls. Each lookup stamps the entry with the current frame number; endFrame advances that number
 * and destroys entries left unstamped too long. A returned pointer stays valid until endFrame
 * drops its entry or the cache is destroyed.
 */
#include "engine/sdl/TextCache.h"

#include <cstdio>

namespace engine {

TextCache::TextCache(SDL_Renderer* renderer, const std::string& fontPath) : m_Renderer(renderer) {
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0) return;
        // Remembered so that the destructor shuts SDL2_ttf down only if this cache started it.
        m_StartedTtf = true;
    }
    m_Font = TTF_OpenFont(fontPath.c_str(), 32);
    if (m_Font == nullptr) std::fprintf(stderr, "text: cannot open font %s, drawing no text\n", fontPath.c_str());
}

TextCache::~TextCache() {
    for (auto& [key, entry] : m_Entries) SDL_DestroyTexture(entry.texture);
    if (m_Font != nullptr) TTF_CloseFont(m_Font);
    if (m_StartedTtf) TTF_Quit();
}

const TextCache::Entry* TextCache::get(std::string_view text, int pixelSize, int outline) {
    if (m_Font == nullptr || text.empty() || pixelSize <= 0) return nullptr;
    // KeyView borrows the text, so a hit copies no string.
    const auto it = m_Entries.find(KeyView{pixelSize, outline, text});
    if (it != m_Entries.end()) {
        it->second.lastUsed = m_Frame;
        return &it->second;
    }
    TTF_SetFontSize(m_Font, pixelSize);
    TTF_SetFontOutline(m_Font, outline);
    const std::string copy(text);
    // A wrap length of 0 breaks lines only at line breaks.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(m_Font, copy.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    TTF_SetFontOutline(m_Font, 0);
    // Failures are not stored, so the next call for the same text tries again.
    if (surface == nullptr) return nullptr;
    Entry entry;
    entry.texture = SDL_CreateTextureFromSurface(m_Renderer, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    entry.lastUsed = m_Frame;
    SDL_FreeSurface(surface);
    if (entry.texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    return &m_Entries.emplace(Key{pixelSize, outline, copy}, entry).first->second;
}

void TextCache::endFrame() {
    ++m_Frame;
    for (auto it = m_Entries.begin(); it != m_Entries.end();) {
        // An entry last used in frame 5 goes when m_Frame reaches 126, as 126 - 5 = 121 exceeds
        // 120.
        if (m_Frame - it->second.lastUsed > KEEP_FRAMES) {
            SDL_DestroyTexture(it->second.texture);
            it = m_Entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
