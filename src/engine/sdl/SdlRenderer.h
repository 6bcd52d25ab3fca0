#pragma once
// Draws a frame of the engine's scene with an SDL_Renderer: the world sprites through the
// main camera in a few batched SDL_RenderGeometry calls, then the user interface
// (UiDrawer), then whatever the backend's overlay adds. Works on any SDL renderer, including
// the software renderer on an offscreen surface. Needs SDL2 2.0.18 or later and SDL2_ttf
// 2.0.18 or later.
//
// Its Painter calls take rectangles in the engine's screen pixels, origin at the bottom-left,
// like the user interface.

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Painter.h"
#include "engine/paint/AtlasBuilder.h"
#include "engine/paint/SpriteAtlas.h"
#include "engine/sdl/TextCache.h"
#include "engine/sdl/WorldBatch.h"

namespace engine {

class Engine;
class GameObject;
class Scene;
class UiSystem;
class Camera;
struct Screen;

class SdlRenderer : public Painter {
public:
    // Paints the atlas (the engine's own pictures and those `pictures` adds) and uploads it.
    SdlRenderer(SDL_Renderer* renderer, const std::string& fontPath, const PictureSource& pictures = {});
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    bool ready() const { return m_Texture != nullptr; }
    SDL_Renderer* sdl() const { return m_Renderer; }

    // Clear, world, user interface. Presenting is the caller's.
    void drawScene(Engine& engine);
    void drawWorld(const Scene& scene, const Camera& camera, const Screen& screen);
    void drawUi(const Scene& scene, const UiSystem& ui, const Screen& screen);
    // Ends a frame: unused text textures are let go.
    void endFrame() { m_Text.endFrame(); }

    int worldSpriteCount() const { return m_World.spriteCount(); }

    const SpriteAtlas& atlas() const override { return m_Atlas; }
    void drawSprite(std::string_view sprite, Rect rect, Color color) override;
    void drawFrame(std::string_view sprite, Rect rect, float border, Color color) override;
    void drawText(std::string_view text, Rect rect, float pixelSize, Color color) override;
    void drawStyledText(std::string_view text, Rect rect, float pixelSize, Color color, Color outline,
                        float scale) override;
    // Left-aligned, top at the rectangle's top; returns the height used.
    float drawTextLeft(std::string_view text, Vec2 topLeft, float pixelSize, Color color);

    // Background of the window where nothing is drawn.
    static constexpr Color CLEAR_COLOR = Painter::BACKGROUND;

private:
    void quad(const AtlasSprite& sprite, SDL_FRect dst, Color color);
    SDL_FRect toSdl(Rect rect) const;

    SDL_Renderer* m_Renderer;
    SpriteAtlas m_Atlas;
    SDL_Texture* m_Texture = nullptr;
    TextCache m_Text;
    WorldBatch m_World;
    std::vector<SDL_Vertex> m_Scratch;
    std::vector<int> m_ScratchIndices;
    int m_ScreenHeight = 0;
};

}  // namespace engine
