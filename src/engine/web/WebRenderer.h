#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Engine;
class GameObject;

// Turns the scene into one batch of textured, tinted quads per frame and hands the batch to
// the page's drawing script (WebGL2, or Canvas 2D where WebGL2 is missing). Every picture
// is a cell of one atlas that the script paints at start-up; cell 0 is plain white, so an
// unknown sprite still shows as a tinted rectangle.
class WebRenderer {
public:
    // Atlas cells per row; must match js/gfx.js.
    static constexpr int ATLAS_COLUMNS = 16;
    static constexpr int SOLID_CELL = 0;
    static constexpr int FIRST_GLYPH_CELL = 64;  // printable ASCII from here on
    // The title picture: the atlas's last two rows, as wide as sixteen cells.
    static constexpr int LOGO_CELL = 224;
    // Drawn never narrower than this many pixels, whatever the camera.
    static constexpr float BALL_MIN_PIXELS = 3.5f;
    static constexpr float PRESSED_SHADE = 0.78f;
    static constexpr float PRESSED_DROP = 0.05f;  // of the button's height
    // Block records are scaled 0.375 but their picture fills the 0.5 cell.
    static constexpr float BLOCK_PICTURE_SCALE = 1.0f / 0.75f;
    static constexpr Color BUTTON_COLOR{0.22f, 0.47f, 0.86f, 1.0f};

    // Canvas pixels, origin top-left; `cell` is the atlas cell.
    struct Quad {
        float x, y, w, h;
        float cell;
        float r, g, b, a;
    };

    // Paints the atlas; returns false when the page has no way to draw.
    bool init(const std::string& canvasSelector);
    const char* backendName() const { return m_BackendName.c_str(); }

    // World, then the user interface, then `drawOverlay` from the caller (advertising), then
    // presents. Pixel coordinates are the engine's screen pixels, origin bottom-left.
    void beginFrame(Engine& engine);
    void drawWorld(Engine& engine);
    void drawUi(Engine& engine);
    void present();

    // For overlays: a rectangle in screen pixels (origin bottom-left).
    void drawRect(Rect pixels, const std::string& sprite, Color color);
    void drawText(Rect pixels, const std::string& text, float pixelSize, Color color);
    // Opaque colours only: the pieces overlap at the corners.
    void fillRoundedRect(Rect pixels, float radius, Color color);

    size_t lastQuadCount() const { return m_LastQuadCount; }
    int spriteCell(const std::string& sprite) const;

private:
    void pushQuad(float left, float bottom, float width, float height, int cell, Color color);
    void drawUiObject(Engine& engine, const GameObject& object, float canvasScale, float drop, float shade);

    std::vector<Quad> m_Quads;
    std::vector<const GameObject*> m_Back, m_Middle, m_Front, m_Near;
    std::unordered_map<std::string, int> m_Cells;
    std::vector<float> m_GlyphAdvance;  // in ems, for printable ASCII
    std::string m_BackendName = "none";
    int m_Width = 1;
    int m_Height = 1;
    size_t m_LastQuadCount = 0;
};

}  // namespace engine
