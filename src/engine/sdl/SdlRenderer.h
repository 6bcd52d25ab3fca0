#pragma once
// Draws a frame of the engine's scene with an SDL_Renderer: the world sprites through the
// main camera in a few batched SDL_RenderGeometry calls, then the user interface, then
// whatever the backend's overlay adds. Works on any SDL renderer, including the software
// renderer on an offscreen surface. Needs SDL2 2.0.18 or later and SDL2_ttf 2.0.18 or later.
//
// The drawing calls for overlays take rectangles in the engine's screen pixels, origin at
// the bottom-left, like the user interface.

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/sdl/SpriteAtlas.h"
#include "engine/sdl/TextCache.h"
#include "engine/sdl/WorldBatch.h"

namespace engine {

class Engine;
class GameObject;
class Scene;
class UiSystem;
class Camera;
struct Screen;

class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, const std::string& fontPath);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    bool ready() const { return m_Ready; }
    SDL_Renderer* sdl() const { return m_Renderer; }

    // Clear, world, user interface. Presenting is the caller's.
    void drawScene(Engine& engine);
    void drawWorld(const Scene& scene, const Camera& camera, const Screen& screen);
    void drawUi(const Scene& scene, const UiSystem& ui, const Screen& screen);
    // Ends a frame: unused text textures are let go.
    void endFrame() { m_Text.endFrame(); }

    int worldSpriteCount() const { return m_World.spriteCount(); }

    // Overlay drawing, in screen pixels with the origin bottom-left.
    void fillRect(Rect rect, Color color);
    void fillRoundedRect(Rect rect, float radius, Color color);
    void drawSprite(const std::string& sprite, Rect rect, Color color);
    // A picture with fixed corners of `border` pixels and stretched edges and middle.
    void drawFrame(const std::string& sprite, Rect rect, float border, Color color);
    // Centred in the rectangle, shrunk if it would not fit its width.
    void drawText(std::string_view text, Rect rect, float pixelSize, Color color);
    // The same with a rim of `outline` (none while its alpha is 0), drawn at `scale` of its
    // size about the rectangle's centre.
    void drawText(std::string_view text, Rect rect, float pixelSize, Color color, Color outline, float scale);
    // Left-aligned, top at the rectangle's top; returns the height used.
    float drawTextLeft(std::string_view text, Vec2 topLeft, float pixelSize, Color color);

    // Background of the window where nothing is drawn.
    static constexpr Color CLEAR_COLOR{0.02f, 0.02f, 0.04f, 1.0f};
    // Frame of a button that has no picture of its own.
    static constexpr Color BUTTON_COLOR{0.22f, 0.47f, 0.86f, 1.0f};

private:
    // `drop` and `shade` carry a pressed button's look down to what it holds.
    void drawUiObject(const GameObject& object, const UiSystem& ui, float canvasScale, float drop, float shade);
    void quad(const AtlasSprite& sprite, SDL_FRect dst, Color color);
    SDL_FRect toSdl(Rect rect) const;

    SDL_Renderer* m_Renderer;
    SpriteAtlas m_Atlas;
    TextCache m_Text;
    WorldBatch m_World;
    std::vector<SDL_Vertex> m_Scratch;
    std::vector<int> m_ScratchIndices;
    int m_ScreenHeight = 0;
    bool m_Ready = false;
};

}  // namespace engine
