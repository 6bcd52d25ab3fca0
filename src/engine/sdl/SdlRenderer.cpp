#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Ui.h"
#include "engine/UiSystem.h"

namespace engine {

namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color sdlColor(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// Frame corners of panels and buttons in reference pixels.
constexpr float UI_FRAME_BORDER = 36.0f;

bool isFramed(const std::string& sprite) {
    return sprite == "panel" || sprite == "button" || sprite == "plate" || sprite == "highlight" || sprite == "bar";
}

// A pressed button sinks a little and darkens.
constexpr float PRESSED_SHADE = 0.78f;
constexpr float PRESSED_DROP = 0.05f;  // of the button's height

Color shaded(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

Rect scaledAbout(Rect r, Vec2 scale) {
    const Vec2 c = r.center();
    return {c.x - 0.5f * r.width * scale.x, c.y - 0.5f * r.height * scale.y, r.width * scale.x, r.height * scale.y};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const std::string& fontPath)
    : m_Renderer(renderer), m_Text(renderer, fontPath) {
    m_Ready = m_Atlas.build(renderer);
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
}

SDL_FRect SdlRenderer::toSdl(Rect r) const {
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
    m_ScreenHeight = screen.height;
    if (!m_Ready || camera.orthographicSize <= 0.0f) return;
    m_World.build(scene, camera, screen, m_Atlas);
    for (int layer = 0; layer < WorldBatch::LAYER_COUNT; ++layer) {
        const auto& vertices = m_World.vertices(static_cast<WorldBatch::Layer>(layer));
        if (vertices.empty()) continue;
        SDL_RenderGeometry(m_Renderer, m_Atlas.texture(), vertices.data(), static_cast<int>(vertices.size()),
                           m_World.indices().data(), static_cast<int>(vertices.size() / 4 * 6));
    }
}

void SdlRenderer::drawUi(const Scene& scene, const UiSystem& ui, const Screen& screen) {
    m_ScreenHeight = screen.height;
    for (const auto& object : scene.objects()) {
        if (object->parent() != nullptr) continue;
        const Canvas* canvas = object->getComponent<Canvas>();
        if (canvas == nullptr) continue;
        const float scale = canvas->referenceWidth > 0.0f ? static_cast<float>(screen.width) / canvas->referenceWidth : 1.0f;
        drawUiObject(*object, ui, scale, 0.0f, 1.0f);
    }
}

void SdlRenderer::drawUiObject(const GameObject& object, const UiSystem& ui, float canvasScale, float drop,
                               float shade) {
    if (!object.activeSelf()) return;
    const Button* button = object.getComponent<Button>();
    if (button != nullptr && button == ui.pressed()) {
        drop += PRESSED_DROP * ui.rectOf(object).height;
        shade *= PRESSED_SHADE;
    }
    Rect rect = scaledAbout(ui.rectOf(object), object.drawScale());
    rect.y -= drop;
    const float border = UI_FRAME_BORDER * canvasScale * std::min(object.drawScale().x, object.drawScale().y);
    if (const Image* image = object.getComponent<Image>()) {
        if (isFramed(image->sprite)) {
            drawFrame(image->sprite, rect, border, shaded(image->color, shade));
        } else {
            drawSprite(image->sprite, rect, shaded(image->color, shade));
        }
    } else if (button != nullptr) {
        Color c = BUTTON_COLOR;
        if (!button->interactable) c = {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, c.a};
        drawFrame("button", rect, border, shaded(c, shade));
    }
    if (const Text* text = object.getComponent<Text>()) {
        const float size = text->fontSize * canvasScale;
        drawText(text->text, rect, size, text->color, text->outline, object.drawScale().y);
    }
    for (const GameObject* child : object.children()) drawUiObject(*child, ui, canvasScale, drop, shade);
}

void SdlRenderer::quad(const AtlasSprite& s, SDL_FRect d, Color color) {
    const SDL_Color c = sdlColor(color);
    const SDL_Vertex v[4] = {{{d.x, d.y}, c, {s.u0, s.v0}},
                             {{d.x + d.w, d.y}, c, {s.u1, s.v0}},
                             {{d.x + d.w, d.y + d.h}, c, {s.u1, s.v1}},
                             {{d.x, d.y + d.h}, c, {s.u0, s.v1}}};
    static const int INDICES[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_Renderer, m_Atlas.texture(), v, 4, INDICES, 6);
}

void SdlRenderer::fillRect(Rect rect, Color color) { drawSprite(SpriteAtlas::WHITE, rect, color); }

void SdlRenderer::fillRoundedRect(Rect rect, float radius, Color color) {
    drawFrame(SpriteAtlas::ROUND_FILL, rect, radius, color);
}

void SdlRenderer::drawSprite(const std::string& sprite, Rect rect, Color color) {
    if (!m_Ready || rect.width <= 0.0f || rect.height <= 0.0f) return;
    quad(m_Atlas.find(sprite), toSdl(rect), color);
}

void SdlRenderer::drawFrame(const std::string& sprite, Rect rect, float border, Color color) {
    if (!m_Ready || rect.width <= 0.0f || rect.height <= 0.0f) return;
    const AtlasSprite& s = m_Atlas.find(sprite);
    const SDL_FRect d = toSdl(rect);
    const float b = std::clamp(border, 0.0f, std::min(d.w, d.h) * 0.5f);
    const float xs[4] = {d.x, d.x + b, d.x + d.w - b, d.x + d.w};
    const float ys[4] = {d.y, d.y + b, d.y + d.h - b, d.y + d.h};
    const float us[4] = {s.u0, s.u0 + s.borderU, s.u1 - s.borderU, s.u1};
    const float vs[4] = {s.v0, s.v0 + s.borderV, s.v1 - s.borderV, s.v1};
    const SDL_Color c = sdlColor(color);
    m_Scratch.clear();
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) m_Scratch.push_back({{xs[col], ys[row]}, c, {us[col], vs[row]}});
    }
    if (m_ScratchIndices.empty()) {
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const int i = row * 4 + col;
                m_ScratchIndices.insert(m_ScratchIndices.end(), {i, i + 1, i + 5, i, i + 5, i + 4});
            }
        }
    }
    SDL_RenderGeometry(m_Renderer, m_Atlas.texture(), m_Scratch.data(), static_cast<int>(m_Scratch.size()),
                       m_ScratchIndices.data(), static_cast<int>(m_ScratchIndices.size()));
}

void SdlRenderer::drawText(std::string_view text, Rect rect, float pixelSize, Color color) {
    drawText(text, rect, pixelSize, color, Color{0, 0, 0, 0}, 1.0f);
}

void SdlRenderer::drawText(std::string_view text, Rect rect, float pixelSize, Color color, Color outline,
                           float scale) {
    const int size = static_cast<int>(std::lround(pixelSize));
    const TextCache::Entry* entry = m_Text.get(text, size);
    if (entry == nullptr) return;
    const bool rimmed = outline.a > 0.0f;
    const int rim = std::max(2, size / 12);
    const TextCache::Entry* outlined = rimmed ? m_Text.get(text, size, rim) : nullptr;
    const SDL_FRect box = toSdl(rect);
    // Shrunk to fit the rectangle's width (with its rim), then scaled about the centre; the
    // rim is drawn first, the glyphs over it at the same scale.
    const float rimWidth = outlined != nullptr ? static_cast<float>(outlined->width) : static_cast<float>(entry->width);
    float k = scale;
    if (rimWidth * k > box.w && box.w > 0.0f) k = box.w / rimWidth;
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
    if (outlined != nullptr) copy(*outlined, {outline.r, outline.g, outline.b, outline.a * color.a});
    copy(*entry, color);
}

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
