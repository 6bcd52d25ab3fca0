#include "engine/web/WebRenderer.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Ui.h"

namespace {

// The pictures the game asks for by name; cell i + 1 of the atlas holds SPRITES[i]. The page
// script paints each by name, so the order here is the only thing both sides share.
const char* const SPRITES[] = {
    "block", "ball", "racket", "missile", "back_plate", "item_speed", "item_multiball", "item_wide",
    "item_missile", "item_life", "item_split", "item_gothrough", "item_magnet", "plate",
    "highlight", "arrow", "cursor", "lock", "button", "panel", "sound_on", "sound_off",
    "disc", "bar", "fragment", "spark", "glow", "ring", "flash", "vignette",
};
constexpr int SPRITE_COUNT = static_cast<int>(sizeof(SPRITES) / sizeof(SPRITES[0]));
constexpr int GLYPH_COUNT = 96;      // ' ' to '~', then the middle dot
constexpr int MIDDLE_DOT_GLYPH = 95;
constexpr float GLYPH_FONT_PX = 96;  // font size the glyphs are painted at, in a 128 pixel cell
constexpr float GLYPH_CELL_PX = 128;
constexpr float GLYPH_PAD_PX = 16;   // left margin of a glyph inside its cell

// Returns 2 for WebGL2, 1 for Canvas 2D, 0 when the page can't draw.
EM_JS(int, brickstorm_js_gfx_init, (const char* selector, const char* names, float* advances, int glyphCount), {
    var gfx = Module['brickstormGfx'];
    var canvas = document.querySelector(UTF8ToString(selector));
    if (!gfx || !canvas) return 0;
    var result = gfx.init(canvas, UTF8ToString(names).split(','));
    for (var i = 0; i < glyphCount; i++) HEAPF32[(advances >> 2) + i] = result.advances[i];
    return result.kind;
});

EM_JS(void, brickstorm_js_gfx_draw, (const float* quads, int count, int width, int height), {
    Module['brickstormGfx'].draw(HEAPF32, quads >> 2, count, width, height);
});

bool isUiRoot(const engine::GameObject& object) { return object.getComponent<engine::Canvas>() != nullptr; }

const engine::GameObject& rootOf(const engine::GameObject& object) {
    const engine::GameObject* o = &object;
    while (o->parent() != nullptr) o = o->parent();
    return *o;
}

}  // namespace

namespace engine {

// The page script reads the batch straight out of the heap, nine floats a quad.
static_assert(sizeof(WebRenderer::Quad) == 9 * sizeof(float));

bool WebRenderer::init(const std::string& canvasSelector) {
    std::string names;
    for (int i = 0; i < SPRITE_COUNT; ++i) {
        m_Cells[SPRITES[i]] = i + 1;
        if (i > 0) names += ',';
        names += SPRITES[i];
    }
    m_GlyphAdvance.assign(GLYPH_COUNT, 0.5f);
    const int kind = brickstorm_js_gfx_init(canvasSelector.c_str(), names.c_str(), m_GlyphAdvance.data(), GLYPH_COUNT);
    m_BackendName = kind == 2 ? "webgl2" : kind == 1 ? "canvas2d" : "none";
    // Pools are filled once at start-up, so one reservation covers every later frame.
    m_Quads.reserve(16384);
    return kind != 0;
}

int WebRenderer::spriteCell(const std::string& sprite) const {
    if (sprite == "logo") return LOGO_CELL;
    const auto it = m_Cells.find(sprite);
    return it == m_Cells.end() ? SOLID_CELL : it->second;
}

void WebRenderer::pushQuad(float left, float bottom, float width, float height, int cell, Color color) {
    const float top = static_cast<float>(m_Height) - (bottom + height);
    if (left > m_Width || top > m_Height || left + width < 0.0f || top + height < 0.0f) return;
    if (color.a <= 0.0f) return;
    m_Quads.push_back({left, top, width, height, static_cast<float>(cell), color.r, color.g, color.b, color.a});
}

void WebRenderer::beginFrame(Engine& engine) {
    m_Width = engine.screen().width;
    m_Height = engine.screen().height;
    m_Quads.clear();
}

void WebRenderer::drawWorld(Engine& engine) {
    m_Back.clear();
    m_Middle.clear();
    m_Front.clear();
    m_Near.clear();
    for (const auto& owned : engine.scene().objects()) {
        const GameObject& object = *owned;
        if (object.sprite().empty() || !object.activeInHierarchy()) continue;
        if (isUiRoot(rootOf(object))) continue;
        const float z = object.position().z;
        // Back plate behind, play objects, then items above them.
        if (z >= 1.0f) m_Back.push_back(&object);
        else if (z == 0.0f) m_Middle.push_back(&object);
        else if (z > 0.0f) m_Front.push_back(&object);
        else m_Near.push_back(&object);
    }
    const Camera& camera = engine.mainCamera();
    const float pixelsPerUnit = static_cast<float>(m_Height) / (2.0f * camera.orthographicSize);
    for (const auto* group : {&m_Back, &m_Middle, &m_Front, &m_Near}) {
        for (const GameObject* object : *group) {
            const Vec3 position = object->position();
            const Vec3 scale = object->localScale();
            const Vec2 drawScale = object->drawScale();
            const float factor = object->sprite() == "block" ? BLOCK_PICTURE_SCALE : 1.0f;
            float w = std::fabs(scale.x * drawScale.x) * factor * pixelsPerUnit;
            float h = std::fabs(scale.y * drawScale.y) * factor * pixelsPerUnit;
            // A ball far away keeps a few pixels, as in the window.
            if (w < BALL_MIN_PIXELS && w > 0.0f && object->sprite() == "ball") {
                h *= BALL_MIN_PIXELS / w;
                w = BALL_MIN_PIXELS;
            }
            const Vec2 centre = camera.worldToDrawn({position.x, position.y});
            pushQuad(centre.x - 0.5f * w, centre.y - 0.5f * h, w, h, spriteCell(object->sprite()), object->color());
        }
    }
}

void WebRenderer::drawRect(Rect pixels, const std::string& sprite, Color color) {
    pushQuad(pixels.x, pixels.y, pixels.width, pixels.height, sprite.empty() ? SOLID_CELL : spriteCell(sprite),
             color);
}

void WebRenderer::fillRoundedRect(Rect pixels, float radius, Color color) {
    const float r = std::clamp(radius, 0.0f, 0.5f * std::min(pixels.width, pixels.height));
    const float x = pixels.x, y = pixels.y, w = pixels.width, h = pixels.height;
    pushQuad(x + r, y, w - 2.0f * r, h, SOLID_CELL, color);
    pushQuad(x, y + r, r, h - 2.0f * r, SOLID_CELL, color);
    pushQuad(x + w - r, y + r, r, h - 2.0f * r, SOLID_CELL, color);
    if (r <= 0.0f) return;
    const int disc = spriteCell("disc");
    for (const float cx : {x, x + w - 2.0f * r}) {
        for (const float cy : {y, y + h - 2.0f * r}) pushQuad(cx, cy, 2.0f * r, 2.0f * r, disc, color);
    }
}

void WebRenderer::drawText(Rect pixels, const std::string& text, float pixelSize, Color color) {
    if (text.empty() || pixelSize <= 0.0f) return;
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') lines.emplace_back();
        else lines.back() += c;
    }
    // The middle dot (UTF-8 C2 B7) has a glyph of its own; the lead byte takes no room.
    auto glyphOf = [](const std::string& line, size_t i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == 0xC2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) == 0xB7) return -2;
        if (c == 0xB7 && i > 0 && static_cast<unsigned char>(line[i - 1]) == 0xC2) return MIDDLE_DOT_GLYPH;
        const int index = static_cast<int>(c) - 32;
        return index >= 0 && index < MIDDLE_DOT_GLYPH ? index : -1;
    };
    auto advanceAt = [&](const std::string& line, size_t i) {
        const int glyph = glyphOf(line, i);
        if (glyph == -2) return 0.0f;
        return glyph >= 0 ? m_GlyphAdvance[static_cast<size_t>(glyph)] : 0.5f;
    };
    // Shrink to fit the rectangle rather than spill out of a button.
    float widest = 0.0f;
    for (const std::string& line : lines) {
        float width = 0.0f;
        for (size_t i = 0; i < line.size(); ++i) width += advanceAt(line, i);
        widest = std::max(widest, width);
    }
    const float lineHeight = 1.2f;
    float size = pixelSize;
    if (widest * size > pixels.width && widest > 0.0f) size = pixels.width / widest;
    if (lineHeight * lines.size() * size > pixels.height) size = pixels.height / (lineHeight * lines.size());
    const float cell = GLYPH_CELL_PX * size / GLYPH_FONT_PX;
    const float pad = GLYPH_PAD_PX * size / GLYPH_FONT_PX;
    const Vec2 centre = pixels.center();
    const float blockHeight = lineHeight * size * static_cast<float>(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        float lineWidth = 0.0f;
        for (size_t k = 0; k < line.size(); ++k) lineWidth += advanceAt(line, k) * size;
        float pen = centre.x - 0.5f * lineWidth;
        const float lineCentreY = centre.y + 0.5f * blockHeight - (static_cast<float>(i) + 0.5f) * lineHeight * size;
        for (size_t k = 0; k < line.size(); ++k) {
            const int glyph = glyphOf(line, k);
            if (glyph > 0) pushQuad(pen - pad, lineCentreY - 0.5f * cell, cell, cell, FIRST_GLYPH_CELL + glyph, color);
            pen += advanceAt(line, k) * size;
        }
    }
}

void WebRenderer::drawUiObject(Engine& engine, const GameObject& object, float canvasScale, float drop, float shade) {
    if (!object.activeSelf()) return;
    if (object.parent() != nullptr) {
        const Image* image = object.getComponent<Image>();
        const Button* button = object.getComponent<Button>();
        // A pressed button sinks a little and darkens, and what it holds with it.
        if (button != nullptr && button == engine.ui().pressed()) {
            drop += PRESSED_DROP * engine.ui().rectOf(object).height;
            shade *= PRESSED_SHADE;
        }
        Rect rect = engine.ui().rectOf(object);
        const Vec2 scale = object.drawScale();
        const Vec2 c = rect.center();
        rect = {c.x - 0.5f * rect.width * scale.x, c.y - 0.5f * rect.height * scale.y - drop, rect.width * scale.x,
                rect.height * scale.y};
        Color tint{shade, shade, shade, 1.0f};
        if (button != nullptr && !button->interactable) tint = {0.55f * shade, 0.55f * shade, 0.55f * shade, 1.0f};
        if (image != nullptr) {
            drawRect(rect, image->sprite,
                     {image->color.r * tint.r, image->color.g * tint.g, image->color.b * tint.b, image->color.a * tint.a});
        } else if (button != nullptr) {
            // The desktop window's button colour, so white labels read on every button.
            drawRect(rect, "button", {BUTTON_COLOR.r * tint.r, BUTTON_COLOR.g * tint.g, BUTTON_COLOR.b * tint.b, 1.0f});
        }
        if (const Text* text = object.getComponent<Text>()) {
            drawText(rect, text->text, text->fontSize * canvasScale * scale.y, text->color);
        }
    }
    for (const GameObject* child : object.children()) drawUiObject(engine, *child, canvasScale, drop, shade);
}

void WebRenderer::drawUi(Engine& engine) {
    for (const auto& owned : engine.scene().objects()) {
        const GameObject& object = *owned;
        if (object.parent() != nullptr) continue;
        const Canvas* canvas = object.getComponent<Canvas>();
        if (canvas == nullptr) continue;
        const float scale = canvas->referenceWidth > 0.0f ? m_Width / canvas->referenceWidth : 1.0f;
        drawUiObject(engine, object, scale, 0.0f, 1.0f);
    }
}

void WebRenderer::present() {
    m_LastQuadCount = m_Quads.size();
    brickstorm_js_gfx_draw(reinterpret_cast<const float*>(m_Quads.data()), static_cast<int>(m_Quads.size()), m_Width,
                           m_Height);
}

}  // namespace engine
