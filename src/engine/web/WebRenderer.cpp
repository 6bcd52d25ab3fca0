/*
 * Turns the engine's scene and interface into textured quads and passes them to the page's drawing
 * script by address. At start-up init() paints the caller's pictures and the text glyphs into one
 * atlas and uploads it. The world's quads live in m_World, while the interface and whatever is
 * drawn after it share m_Over, with m_UiVertices marking where the interface ends. Each frame runs
 * beginFrame, drawWorld, drawUi, optional further drawing, then present, which relies on the sizes
 * and the kept flag that drawUi sets.
 */
#include "engine/web/WebRenderer.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/Engine.h"
#include "engine/UiDrawer.h"
#include "engine/web/WebTextRasteriser.h"

namespace {

// Returns 2 for WebGL2, 1 for Canvas 2D, 0 when the page can't draw.
EM_JS(int, brickstorm_js_gfx_init, (const char* selector, const unsigned char* pixels, int width, int height), {
    var gfx = Module['brickstormGfx'];
    var canvas = document.querySelector(UTF8ToString(selector));
    if (!gfx || !canvas) return 0;
    return gfx.init(canvas, HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
});

// The heap views go along on every call because Emscripten replaces them when the memory grows; a
// script holding on to old ones would read a detached buffer.
EM_JS(void, brickstorm_js_gfx_draw, (const int* frame, float offsetX, float offsetY, float r, float g, float b), {
    Module['brickstormGfx'].draw(HEAPU8, HEAPU16, HEAP32, HEAPU32, HEAPF32, frame, offsetX, offsetY, r, g, b);
});

std::string glyphName(int c) { return "glyph " + std::to_string(c); }

}  // namespace

namespace engine {

// The page script reads the vertices straight out of the heap, sixteen bytes each.
static_assert(sizeof(WorldLayers::Vertex) == 16);
// Instances and looks are handed over by address as well, so a change to either layout has to be
// matched in the page script.
static_assert(sizeof(WorldLayers::Instance) == 12);
static_assert(sizeof(WorldLayers::Look) == 20);

// Glyph pictures are queued in the builder first, and their sprites are looked up only after
// build() has given them a place in the atlas.
bool WebRenderer::init(const std::string& canvasSelector, const PictureSource& pictures) {
    AtlasBuilder builder;
    WebTextRasteriser text;
    if (pictures) pictures(builder, text);
    // drawStyledText works out the rim with this same expression; if the two differed, rims would
    // sit off-centre around their glyphs.
    const int rim = outlinePixels(static_cast<float>(GLYPH_PIXELS));
    for (int i = 0; i < GLYPH_COUNT; ++i) {
        Glyph& glyph = m_Glyphs[static_cast<size_t>(i)];
        // Index 0 is the space, 33 is 'A' (32 + 33 = 65), 94 is '~', and 95 is the middle dot,
        // which takes two bytes in UTF-8.
        const std::string character = i == MIDDLE_DOT ? std::string("\xC2\xB7") : std::string(1, static_cast<char>(FIRST_GLYPH + i));
        // The advance is stored before any skip below, so a space or a glyph without a picture
        // still moves the pen.
        glyph.advance = text.advance(character, GLYPH_PIXELS);
        if (character == " ") continue;
        PixelImage image = text.render(character, GLYPH_PIXELS, 0);
        if (image.empty() || image.width + 2 * AtlasBuilder::PADDING > AtlasBuilder::ATLAS_WIDTH) continue;
        glyph.width = static_cast<float>(image.width);
        glyph.height = static_cast<float>(image.height);
        glyph.painted = true;
        // The painter captures its own copy of the picture, so it doesn't depend on this pass's
        // local when it runs.
        builder.add({glyphName(i), image.width, image.height,
                     [image](SpritePainter& p) { p.stamp(image, 0, 0, Color{1, 1, 1, 1}); }});
        PixelImage outline = text.render(character, GLYPH_PIXELS, rim);
        if (outline.empty() || outline.width + 2 * AtlasBuilder::PADDING > AtlasBuilder::ATLAS_WIDTH) continue;
        glyph.rimWidth = static_cast<float>(outline.width);
        glyph.rimHeight = static_cast<float>(outline.height);
        glyph.rimPainted = true;
        builder.add({glyphName(i) + " rim", outline.width, outline.height,
                     [outline](SpritePainter& p) { p.stamp(outline, 0, 0, Color{1, 1, 1, 1}); }});
    }
    m_Atlas = builder.build();
    for (int i = 0; i < GLYPH_COUNT; ++i) {
        Glyph& glyph = m_Glyphs[static_cast<size_t>(i)];
        if (glyph.painted) glyph.sprite = m_Atlas.find(glyphName(i));
        if (glyph.rimPainted) glyph.rim = m_Atlas.find(glyphName(i) + " rim");
    }
    const PixelImage& image = m_Atlas.image();
    const int kind = brickstorm_js_gfx_init(canvasSelector.c_str(), image.pixels.data(), image.width, image.height);
    m_BackendName = kind == 2 ? "webgl2" : kind == 1 ? "canvas2d" : "none";
    // Pools are filled once at start-up, so one reservation covers every later frame.
    m_Over.reserve(4 * 4096);
    m_LastTail.reserve(4 * 4096);
    m_UiSeen.reserve(1024, 64);
    m_TextBoxes.reserve(256);
    return kind != 0;
}

void WebRenderer::pushQuad(Rect p, float u0, float v0, float u1, float v1, Color color) {
    pushEdges(p.x, p.y, p.x + p.width, p.y + p.height, u0, v0, u1, v1, color);
}

// Everything in m_Over passes through here. Quads wholly off the screen, fully transparent or
// without area are dropped, so callers need not check. The y axis is flipped to a top-left origin:
// on a screen 800 high, bottom 100 and top 150 become 700 and 650, and v0 belongs to the top edge.
void WebRenderer::pushEdges(float left, float bottom, float right, float top, float u0, float v0, float u1, float v1,
                            Color color) {
    const float h = static_cast<float>(m_Height);
    if (left > static_cast<float>(m_Width) || right < 0.0f || bottom > h || top < 0.0f) return;
    if (color.a <= 0.0f || right <= left || top <= bottom) return;
    m_Over.resize(m_Over.size() + 4);
    // The address is taken after the resize, which may have moved the whole vector.
    WorldLayers::setQuad(&m_Over[m_Over.size() - 4], left, h - top, right, h - bottom, u0, v0, u1, v1, color);
}

void WebRenderer::beginFrame(Engine& engine) {
    // The interface's quads are in screen pixels flipped by the height: a new screen draws anew.
    if (engine.screen().width != m_Width || engine.screen().height != m_Height) m_UiSeen.forget();
    m_Width = engine.screen().width;
    m_Height = engine.screen().height;
}

void WebRenderer::drawWorld(Engine& engine) {
    m_World.update(engine.scene(), engine.mainCamera(), engine.screen(), m_Atlas);
}

void WebRenderer::drawUi(Engine& engine) {
    // update() answers true when something the interface draws from has changed, hence the
    // negation.
    m_UiKept = !m_UiSeen.update(engine.scene(), engine.ui());
    if (m_UiKept) {
        // Cuts off what the last frame drew after the interface, leaving its quads as they were;
        // this frame's overlays are then appended afresh.
        m_Over.resize(m_UiVertices);
        m_TextBoxes.resize(m_UiTextBoxes);
        return;
    }
    m_Over.clear();
    m_TextBoxes.clear();
    UiDrawer::draw(engine.scene(), engine.ui(), *this);
    // Recorded before anything else is drawn: present() treats all vertices past this point as the
    // tail.
    m_UiVertices = m_Over.size();
    m_UiTextBoxes = m_TextBoxes.size();
}

void WebRenderer::drawSprite(std::string_view sprite, Rect rect, Color color) {
    const AtlasSprite& s = m_Atlas.find(sprite);
    pushQuad(rect, s.u0, s.v0, s.u1, s.v1, color);
}

void WebRenderer::drawFrame(std::string_view sprite, Rect rect, float border, Color color) {
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    const AtlasSprite& s = m_Atlas.find(sprite);
    // At most half the shorter side, so opposite borders never cross. A 100 by 30 rectangle with
    // border 20 gets 15, which leaves the middle row no height, and pushEdges drops it.
    const float b = std::clamp(border, 0.0f, 0.5f * std::min(rect.width, rect.height));
    const float xs[4] = {rect.x, rect.x + b, rect.x + rect.width - b, rect.x + rect.width};
    // Bottom to top on the screen, top to bottom in the texture.
    const float ys[4] = {rect.y, rect.y + b, rect.y + rect.height - b, rect.y + rect.height};
    const float us[4] = {s.u0, s.u0 + s.borderU, s.u1 - s.borderU, s.u1};
    const float vs[4] = {s.v1, s.v1 - s.borderV, s.v0 + s.borderV, s.v0};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            pushEdges(xs[col], ys[row], xs[col + 1], ys[row + 1], us[col], vs[row + 1], us[col + 1], vs[row], color);
        }
    }
}

// Only the middle dot is read as a two-byte character. Any other byte outside ' ' to '~' gives -1
// and counts as one byte, so an accented letter of two bytes comes out as two unknown glyphs.
int WebRenderer::glyphAt(std::string_view text, size_t i, size_t& bytes) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    bytes = 1;
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xB7) {
        bytes = 2;
        return MIDDLE_DOT;
    }
    const int index = static_cast<int>(c) - FIRST_GLYPH;
    return index >= 0 && index < ASCII_GLYPHS ? index : -1;
}

float WebRenderer::glyphAdvance(int glyph) const {
    // An unknown glyph leaves a gap of half the font size, 36 at GLYPH_PIXELS.
    return glyph >= 0 ? m_Glyphs[static_cast<size_t>(glyph)].advance : 0.5f * GLYPH_PIXELS;
}

void WebRenderer::drawText(std::string_view text, Rect rect, float pixelSize, Color color) {
    // An outline with zero alpha turns the rim pass off.
    drawStyledText(text, rect, pixelSize, color, Color{0, 0, 0, 0}, 1.0f);
}

// Measures the widest line, picks one size for the whole text, then lays each line out centred in
// the rectangle. Only the width can shrink the text; a block taller than the rectangle spills over
// it.
void WebRenderer::drawStyledText(std::string_view text, Rect rect, float pixelSize, Color color, Color outline,
                                 float scale) {
    if (text.empty() || pixelSize <= 0.0f) return;
    const bool rimmed = outline.a > 0.0f;
    const float rim = rimmed ? static_cast<float>(outlinePixels(static_cast<float>(GLYPH_PIXELS))) : 0.0f;
    // Line widths at the glyphs' own size, then one scale for the whole text.
    size_t lines = 1;
    float widest = 0.0f;
    float width = 0.0f;
    for (size_t i = 0; i < text.size();) {
        size_t bytes = 1;
        // Handled before glyphAt, which would count the line break as an unknown glyph with a
        // width.
        if (text[i] == '\n') {
            ++lines;
            width = 0.0f;
            ++i;
            continue;
        }
        width += glyphAdvance(glyphAt(text, i, bytes));
        widest = std::max(widest, width + 2.0f * rim);
        i += bytes;
    }
    const float lineHeight = 1.2f;
    // For example, a widest line of 288 at size 36 needs 144 pixels; in a rectangle 100 wide the
    // size becomes 100 * 72 / 288 = 25.
    float size = pixelSize * scale;
    // Shrunk to fit the rectangle rather than spill out of a button.
    if (widest * size / GLYPH_PIXELS > rect.width && widest > 0.0f) size = rect.width * GLYPH_PIXELS / widest;
    const float k = size / GLYPH_PIXELS;
    const Vec2 centre = rect.center();
    const float blockHeight = lineHeight * size * static_cast<float>(lines);
    const float margin = WebTextRasteriser::MARGIN * k;
    float bottom = centre.y + 0.5f * blockHeight;
    float left = centre.x;
    float right = centre.x;
    // The rims of every line first, so that no rim covers a neighbouring glyph.
    for (int pass = rimmed ? 0 : 1; pass < 2; ++pass) {
        size_t line = 0;
        size_t start = 0;
        // With <=, a text ending in a line break gets its empty last line, in step with the count
        // above; after the final line start is size + 1 and the loop ends.
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            const std::string_view row = text.substr(start, end - start);
            float lineWidth = 0.0f;
            for (size_t i = 0, bytes = 1; i < row.size(); i += bytes) lineWidth += glyphAdvance(glyphAt(row, i, bytes)) * k;
            float pen = centre.x - 0.5f * lineWidth;
            left = std::min(left, pen - rim * k);
            right = std::max(right, pen + lineWidth + rim * k);
            // Lines go downwards from the block's top. Two lines at size 50 make a block of 120,
            // with centres 30 above and 30 below the middle.
            const float lineCentre =
                centre.y + 0.5f * blockHeight - (static_cast<float>(line) + 0.5f) * lineHeight * size;
            for (size_t i = 0, bytes = 1; i < row.size(); i += bytes) {
                const int index = glyphAt(row, i, bytes);
                if (index >= 0 && m_Glyphs[static_cast<size_t>(index)].painted) {
                    const Glyph& g = m_Glyphs[static_cast<size_t>(index)];
                    const Rect box{pen - margin, lineCentre - 0.5f * g.height * k, g.width * k, g.height * k};
                    bottom = std::min(bottom, box.y - rim * k);
                    if (pass == 0 && g.rimPainted) {
                        const Rect r{box.x - rim * k, lineCentre - 0.5f * g.rimHeight * k, g.rimWidth * k,
                                     g.rimHeight * k};
                        // The outline's alpha is multiplied by the text's, so both fade together.
                        pushQuad(r, g.rim.u0, g.rim.v0, g.rim.u1, g.rim.v1,
                                 {outline.r, outline.g, outline.b, outline.a * color.a});
                    } else if (pass == 1) {
                        pushQuad(box, g.sprite.u0, g.sprite.v0, g.sprite.u1, g.sprite.v1, color);
                    }
                }
                pen += glyphAdvance(index) * k;
            }
            ++line;
            start = end + 1;
        }
    }
    const float top = centre.y + 0.5f * blockHeight;
    m_TextBoxes.push_back({left - margin, std::min(bottom, centre.y - 0.5f * blockHeight), right - left + 2.0f * margin,
                           top - std::min(bottom, centre.y - 0.5f * blockHeight)});
}

// Compares the vertices after the interface with last frame's, so the page can be told when m_Over
// is unchanged. The addresses point into live vectors, so nothing may grow them between filling
// m_Frame and the draw call.
void WebRenderer::present() {
    const WorldLayers::Vertex* tail = m_Over.data() + m_UiVertices;
    const size_t tailSize = m_Over.size() - m_UiVertices;
    const bool tailKept = tailSize == m_LastTail.size() &&
                          (tailSize == 0 || std::memcmp(tail, m_LastTail.data(), tailSize * sizeof(WorldLayers::Vertex)) == 0);
    // Both parts must match: a kept interface under a moved overlay still counts as changed.
    const bool overKept = m_UiKept && tailKept;
    if (!tailKept) m_LastTail.assign(tail, tail + tailSize);
    const auto address = [](const void* p) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(p)); };
    const std::vector<WorldLayers::Run>& uploads = m_World.uploads();
    const std::vector<WorldLayers::Run>& draws = m_World.draws();
    // The script reads these by position, so the order here and in the script must change
    // together.
    m_Frame = {address(m_World.vertices().data()),
               m_World.quadCount(),
               m_World.laidOut() ? 1 : 0,
               address(uploads.data()),
               static_cast<int>(uploads.size()),
               address(draws.data()),
               static_cast<int>(draws.size()),
               address(m_Over.data()),
               static_cast<int>(m_Over.size() / 4),
               m_Width,
               m_Height,
               overKept ? 1 : 0,
               address(m_World.instances().data()),
               static_cast<int>(m_World.instances().size()),
               m_World.instanceUpload().first,
               m_World.instanceUpload().count,
               address(m_World.looks().data()),
               m_World.lookCount(),
               static_cast<int>(m_World.lookChanges())};
    m_LastQuadCount = static_cast<size_t>(m_World.drawnCount()) + m_Over.size() / 4;
    // Times the script call alone; building the quads is not included.
    const double started = emscripten_get_now();
    brickstorm_js_gfx_draw(m_Frame.data(), m_World.drawOffset().x, m_World.drawOffset().y, BACKGROUND.r, BACKGROUND.g,
                           BACKGROUND.b);
    m_HandOverMsTotal += emscripten_get_now() - started;
}

}  // namespace engine
