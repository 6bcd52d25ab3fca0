/*
 * Draws world sprites, interface pictures and text through one SDL_Renderer. The constructor
 * paints all pictures into one atlas texture, so a world layer or a stretched frame needs a single
 * geometry call, while texts come as separate textures from the text cache. Engine rectangles
 * count y upwards and SDL counts it downwards; toSdl converts them with the screen height that
 * drawWorld and drawUi store, so one of these must run before the painter calls. Without an atlas
 * texture sprites are skipped, but text is still drawn.
 */
#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Ui.h"
#include "engine/UiDrawer.h"
#include "engine/UiSystem.h"
#include "engine/sdl/SdlTextRasteriser.h"

namespace engine {

namespace {

// Clamped before the cast, since a value above 1 would not fit in eight bits; 0.5 gives 127.5,
// rounded to 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color sdlColor(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

SpriteAtlas paintAtlas(const std::string& fontPath, const PictureSource& pictures) {
    AtlasBuilder builder;
    // This rasteriser lives only while the atlas is painted. m_Atlas is declared before m_Text, so
    // its font is closed again before the text cache is constructed.
    SdlTextRasteriser text(fontPath);
    if (pictures) pictures(builder, text);
    return builder.build();
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const std::string& fontPath, const PictureSource& pictures)
    : m_Renderer(renderer), m_Atlas(paintAtlas(fontPath, pictures)), m_Text(renderer, fontPath) {
    const PixelImage& image = m_Atlas.image();
    m_Texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (m_Texture != nullptr) {
        // The row length is width * 4 because the image's rows are packed, four bytes a pixel in
        // RGBA order.
        SDL_UpdateTexture(m_Texture, nullptr, image.pixels.data(), image.width * 4);
        SDL_SetTextureBlendMode(m_Texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(m_Texture, SDL_ScaleModeLinear);
    }
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
}

// The renderer itself belongs to the caller and must outlive this object, as destroying it would
// take the texture along.
SdlRenderer::~SdlRenderer() {
    if (m_Texture != nullptr) SDL_DestroyTexture(m_Texture);
}

SDL_FRect SdlRenderer::toSdl(Rect r) const {
    // SDL wants the top edge: on a screen 2400 high, a rectangle at y 100 and 50 high starts at
    // 2400 - 150 = 2250.
    return {r.x, static_cast<float>(m_ScreenHeight) - (r.y + r.height), r.width, r.height};
}

void SdlRenderer::drawScene(Engine& engine) {
    const SDL_Color c = sdlColor(CLEAR_COLOR);
    SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(m_Renderer);
    drawWorld(engine.scene(), engine.mainCamera(), engine.screen());
    drawUi(engine.scene(), engine.ui(), engine.screen());
}

void SdlRenderer::drawWorld(const Scene& scene, const Camera& camera, const Screen& screen) {
    // Stored before the ready test, so that text is placed correctly even when there is no atlas
    // texture.
    m_ScreenHeight = screen.height;
    if (!ready()) return;
    m_World.build(scene, camera, screen, m_Atlas);
    for (int layer = 0; layer < WorldBatch::LAYER_COUNT; ++layer) {
        const auto& vertices = m_World.vertices(static_cast<WorldBatch::Layer>(layer));
        if (vertices.empty()) continue;
        // Each sprite has four vertices and six indices, and every layer uses the front of the
        // same index list: 12 vertices are 3 sprites and take its first 18 indices.
        SDL_RenderGeometry(m_Renderer, m_Texture, vertices.data(), static_cast<int>(vertices.size()),
                           m_World.indices().data(), static_cast<int>(vertices.size() / 4 * 6));
    }
}

void SdlRenderer::drawUi(const Scene& scene, const UiSystem& ui, const Screen& screen) {
    m_ScreenHeight = screen.height;
    UiDrawer::draw(scene, ui, *this);
}

void SdlRenderer::quad(const AtlasSprite& s, SDL_FRect d, Color color) {
    const SDL_Color c = sdlColor(color);
    // Clockwise from the top left on screen; the two triangles share the diagonal from corner 0 to
    // corner 2.
    const SDL_Vertex v[4] = {{{d.x, d.y}, c, {s.u0, s.v0}},
                             {{d.x + d.w, d.y}, c, {s.u1, s.v0}},
                             {{d.x + d.w, d.y + d.h}, c, {s.u1, s.v1}},
                             {{d.x, d.y + d.h}, c, {s.u0, s.v1}}};
    static const int INDICES[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_Renderer, m_Texture, v, 4, INDICES, 6);
}

void SdlRenderer::drawSprite(std::string_view sprite, Rect rect, Color color) {
    if (!ready() || rect.width <= 0.0f || rect.height <= 0.0f) return;
    quad(m_Atlas.find(sprite), toSdl(rect), color);
}

void SdlRenderer::drawFrame(std::string_view sprite, Rect rect, float border, Color color) {
    if (!ready() || rect.width <= 0.0f || rect.height <= 0.0f) return;
    const AtlasSprite& s = m_Atlas.find(sprite);
    const SDL_FRect d = toSdl(rect);
    // At most half the shorter side, or the border lines would cross: a border of 30 in a 100x40
    // rectangle becomes 20, which leaves the middle row no height.
    const float b = std::clamp(border, 0.0f, std::min(d.w, d.h) * 0.5f);
    // Four lines each way cut the frame into nine cells. The outer ones keep the border's size on
    // screen while the middle ones stretch between them.
    const float xs[4] = {d.x, d.x + b, d.x + d.w - b, d.x + d.w};
    const float ys[4] = {d.y, d.y + b, d.y + d.h - b, d.y + d.h};
    const float us[4] = {s.u0, s.u0 + s.borderU, s.u1 - s.borderU, s.u1};
    const float vs[4] = {s.v0, s.v0 + s.borderV, s.v1 - s.borderV, s.v1};
    const SDL_Color c = sdlColor(color);
    m_Scratch.clear();
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) m_Scratch.push_back({{xs[col], ys[row]}, c, {us[col], vs[row]}});
    }
    // The grid's topology is the same for every frame, so its 54 indices are built once and kept;
    // only the 16 vertices change.
    if (m_ScratchIndices.empty()) {
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const int i = row * 4 + col;
                // Two triangles per cell, with the next row four vertices on: the first cell gives
                // 0, 1, 5 and 0, 5, 4.
                m_ScratchIndices.insert(m_ScratchIndices.end(), {i, i + 1, i + 5, i, i + 5, i + 4});
            }
        }
    }
    SDL_RenderGeometry(m_Renderer, m_Texture, m_Scratch.data(), static_cast<int>(m_Scratch.size()),
                       m_ScratchIndices.data(), static_cast<int>(m_ScratchIndices.size()));
}

void SdlRenderer::drawText(std::string_view text, Rect rect, float pixelSize, Color color) {
    const TextCache::Entry* entry = m_Text.get(text, static_cast<int>(std::lround(pixelSize)));
    if (entry == nullptr) return;
    const SDL_FRect box = toSdl(rect);
    float w = static_cast<float>(entry->width);
    float h = static_cast<float>(entry->height);
    // Only the width is fitted, keeping the proportions: a 300x40 text in a box 150 wide is drawn
    // 150x20. A box without width leaves the size alone.
    if (w > box.w && box.w > 0.0f) {
        h *= box.w / w;
        w = box.w;
    }
    const SDL_FRect dst{box.x + (box.w - w) * 0.5f, box.y + (box.h - h) * 0.5f, w, h};
    const SDL_Color c = sdlColor(color);
    // The tint stays on the cached texture, which other draws may share, so it is set before every
    // copy.
    SDL_SetTextureColorMod(entry->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(entry->texture, c.a);
    SDL_RenderCopyF(m_Renderer, entry->texture, nullptr, &dst);
}

void SdlRenderer::drawStyledText(std::string_view text, Rect rect, float pixelSize, Color color, Color outline,
                                 float scale) {
    const int size = static_cast<int>(std::lround(pixelSize));
    const TextCache::Entry* entry = m_Text.get(text, size);
    if (entry == nullptr) return;
    const TextCache::Entry* rim = outline.a > 0.0f ? m_Text.get(text, size, outlinePixels(pixelSize)) : nullptr;
    const SDL_FRect box = toSdl(rect);
    // Shrunk to fit the rectangle's width with its rim, then scaled about the centre; the rim
    // first, the glyphs over it at the same scale.
    const float widest = static_cast<float>(rim != nullptr ? rim->width : entry->width);
    float k = scale;
    // The limit applies to the scaled width: 200 pixels at scale 1.5 would be 300, so a box 240
    // wide brings k down to 1.2.
    if (widest * k > box.w && box.w > 0.0f) k = box.w / widest;
    const float cx = box.x + box.w * 0.5f;
    const float cy = box.y + box.h * 0.5f;
    auto copy = [&](const TextCache::Entry& e, Color c) {
        const float w = static_cast<float>(e.width) * k;
        const float h = static_cast<float>(e.height) * k;
        const SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, w, h};
        const SDL_Color sc = sdlColor(c);
        SDL_SetTextureColorMod(e.texture, sc.r, sc.g, sc.b);
        SDL_SetTextureAlphaMod(e.texture, sc.a);
        SDL_RenderCopyF(m_Renderer, e.texture, nullptr, &dst);
    };
    // The rim's alpha is multiplied by the text's, so both fade out together.
    if (rim != nullptr) copy(*rim, {outline.r, outline.g, outline.b, outline.a * color.a});
    copy(*entry, color);
}

// Neither shrinks nor wraps the text. The returned height lets a caller step down to the next
// line; it is 0 when there is no texture for the text.
float SdlRenderer::drawTextLeft(std::string_view text, Vec2 topLeft, float pixelSize, Color color) {
    const TextCache::Entry* entry = m_Text.get(text, static_cast<int>(std::lround(pixelSize)));
    if (entry == nullptr) return 0.0f;
    const SDL_FRect dst{topLeft.x, static_cast<float>(m_ScreenHeight) - topLeft.y, static_cast<float>(entry->width),
                        static_cast<float>(entry->height)};
    const SDL_Color c = sdlColor(color);
    SDL_SetTextureColorMod(entry->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(entry->texture, c.a);
    SDL_RenderCopyF(m_Renderer, entry->texture, nullptr, &dst);
    return dst.h;
}

}  // namespace engine
