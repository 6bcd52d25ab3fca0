#pragma once
// Text drawn with SDL2_ttf, one texture per (string, pixel size), kept while it is used and
// dropped after a few unused frames. Glyphs are white; the colour is applied when drawing,
// so a recoloured label does not render again. Needs SDL2, SDL2_ttf and a TrueType font;
// without the font no text is drawn.

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>

namespace engine {

class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        long long lastUsed = 0;
    };

    TextCache(SDL_Renderer* renderer, const std::string& fontPath);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool hasFont() const { return m_Font != nullptr; }
    // Null for empty text or without a font. Line breaks start new lines. With an outline
    // of `outline` pixels the glyphs are the rim only, that many pixels larger on each side.
    const Entry* get(std::string_view text, int pixelSize, int outline = 0);
    // Ends a frame: textures not used for KEEP_FRAMES frames are released.
    void endFrame();
    size_t size() const { return m_Entries.size(); }

    static constexpr long long KEEP_FRAMES = 120;

private:
    struct Key {
        int size;
        int outline;
        std::string text;
    };
    struct KeyView {
        int size;
        int outline;
        std::string_view text;
    };
    struct Less {
        using is_transparent = void;
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            if (a.size != b.size) return a.size < b.size;
            if (a.outline != b.outline) return a.outline < b.outline;
            return std::string_view(a.text) < std::string_view(b.text);
        }
    };

    SDL_Renderer* m_Renderer;
    TTF_Font* m_Font = nullptr;
    bool m_StartedTtf = false;
    std::map<Key, Entry, Less> m_Entries;
    long long m_Frame = 0;
};

}  // namespace engine
