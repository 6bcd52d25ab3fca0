#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Painter.h"
#include "engine/UiSnapshot.h"
#include "engine/WorldLayers.h"
#include "engine/WorldSprites.h"
#include "engine/paint/AtlasBuilder.h"
#include "engine/paint/SpriteAtlas.h"

namespace engine {

class Engine;

// Hands the page's drawing script (WebGL2, or Canvas 2D where WebGL2 is missing) the frame's
// textured, tinted quads: the world's kept from frame to frame (WorldLayers: only the slots of
// what changed go up), the user interface's and the overlays' built anew. The pictures are
// the atlas the sprite painter paints at start-up, the window's own, uploaded as one texture;
// the atlas also holds the printable ASCII glyphs for text, drawn by the browser. The world
// (WorldSprites) and the user interface (UiDrawer) follow the same rules as in the window.
class WebRenderer : public Painter {
public:
    // Paints the atlas and hands it to the page; false when the page has no way to draw.
    bool init(const std::string& canvasSelector, const PictureSource& pictures);
    const char* backendName() const { return m_BackendName.c_str(); }
    // The objects of this name (a pool of many that move, the balls) are drawn as instances.
    void drawAsInstances(const std::string& poolName) { m_World.drawAsInstances(poolName); }

    // World, then the user interface, then the caller's overlay (advertising), then present.
    // Pixel coordinates are the engine's screen pixels, origin bottom-left.
    void beginFrame(Engine& engine);
    void drawWorld(Engine& engine);
    void drawUi(Engine& engine);
    void present();

    const SpriteAtlas& atlas() const override { return m_Atlas; }
    void drawSprite(std::string_view sprite, Rect rect, Color color) override;
    void drawFrame(std::string_view sprite, Rect rect, float border, Color color) override;
    void drawText(std::string_view text, Rect rect, float pixelSize, Color color) override;
    void drawStyledText(std::string_view text, Rect rect, float pixelSize, Color color, Color outline,
                        float scale) override;

    size_t lastQuadCount() const { return m_LastQuadCount; }
    // Time spent in the page's drawing script (the upload and the draw calls), summed over
    // every presented frame.
    double handOverMsTotal() const { return m_HandOverMsTotal; }
    const WorldLayers& world() const { return m_World; }
    // Where text went in the frame being drawn (and, once presented, the last frame): the
    // boxes its glyphs cover, screen pixels from the bottom-left.
    const std::vector<Rect>& textBoxes() const { return m_TextBoxes; }

    // Font size the glyphs are painted at.
    static constexpr int GLYPH_PIXELS = 72;

private:
    struct Glyph {
        AtlasSprite sprite;
        float width = 0.0f;   // of the painted glyph, at GLYPH_PIXELS
        float height = 0.0f;
        float advance = 0.0f;
        bool painted = false;
        // The glyph's rim, painted larger by the rim on every side.
        AtlasSprite rim;
        float rimWidth = 0.0f;
        float rimHeight = 0.0f;
        bool rimPainted = false;
    };
    static constexpr int FIRST_GLYPH = 32;  // ' ' to '~', then the middle dot
    static constexpr int ASCII_GLYPHS = 95;
    static constexpr int MIDDLE_DOT = ASCII_GLYPHS;
    static constexpr int GLYPH_COUNT = ASCII_GLYPHS + 1;

    void pushQuad(Rect pixels, float u0, float v0, float u1, float v1, Color color);
    // By its edges in the engine's pixels (origin bottom-left), so that pieces which share an
    // edge (a frame's nine slices) meet on exactly the same coordinate.
    void pushEdges(float left, float bottom, float right, float top, float u0, float v0, float u1, float v1, Color color);
    // The glyph of the character starting at byte `i` of the text and the bytes it takes;
    // -1 for a character without one.
    static int glyphAt(std::string_view text, size_t i, size_t& bytes);
    float glyphAdvance(int glyph) const;

    SpriteAtlas m_Atlas;
    std::array<Glyph, GLYPH_COUNT> m_Glyphs{};
    WorldLayers m_World;
    std::vector<WorldLayers::Vertex> m_Over;  // the user interface and overlays, in drawing order
    // The user interface's quads are kept between frames while nothing it draws from changed:
    // the first m_UiVertices of m_Over and m_UiTextBoxes of m_TextBoxes are the interface's.
    UiSnapshot m_UiSeen;
    size_t m_UiVertices = 0;
    size_t m_UiTextBoxes = 0;
    bool m_UiKept = false;
    // What of m_Over followed the interface in the last frame (the focus ring, the overlays),
    // to tell the page when the whole of it is as it was handed over.
    std::vector<WorldLayers::Vertex> m_LastTail;
    // What the page's script reads of a frame (see gfx.js): where the world's vertices are,
    // how many quads, whether all of them changed, the runs of vertices that did, the runs of
    // quads to draw, the user interface's vertices and quads, the screen, and 1 when the user
    // interface's vertices are the same as the last frame's; then the world's instances (their
    // address and count, the first and count of those that changed) and the looks they name
    // (address, count, and a count of their changes).
    std::array<int, 19> m_Frame{};
    std::vector<Rect> m_TextBoxes;
    std::string m_BackendName = "none";
    int m_Width = 1;
    int m_Height = 1;
    size_t m_LastQuadCount = 0;
    double m_HandOverMsTotal = 0.0;
};

}  // namespace engine
