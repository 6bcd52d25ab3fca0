// Draws small scenes with SDL's software renderer into a surface, no display needed.

#include "engine/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/UiDrawer.h"
#include "engine/sdl/SdlOptions.h"
#include "game/GamePictures.h"
#include "game/Object/ColorTable.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

// The surface and the engine's screen share this size. The pixel positions in the tests are worked
// out from it, with the centre at (50, 100), so changing it means recomputing them.
constexpr int W = 100;
constexpr int H = 200;

// Channels run from 0 to 255 but are signed ints, so differences can go below zero without
// wrapping.
struct Rgb {
    int r;
    int g;
    int b;
};

// Each test builds a scene in m_Engine, calls draw() and reads pixels back from m_Surface with
// at(). The fixture owns the surface and the SDL renderer as raw pointers; the renderer under test
// borrows the latter.
class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which is what at()
        // reads.
        m_Surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(m_Surface, nullptr);
        m_Sdl = SDL_CreateSoftwareRenderer(m_Surface);
        ASSERT_NE(m_Sdl, nullptr);
        m_Renderer = std::make_unique<engine::SdlRenderer>(m_Sdl, engine::SdlOptions{}.fontPath, GamePictures::add);
        ASSERT_TRUE(m_Renderer->ready());
        m_Engine.screen().resize(W, H);
        m_Engine.mainCamera().orthographicSize = 5.0f;  // 20 pixels per world unit
    }
    void TearDown() override {
        // Reverse order of creation: the renderer under test still uses m_Sdl, and m_Sdl draws
        // into m_Surface. The null checks matter because TearDown also runs when an assertion
        // stopped SetUp halfway.
        m_Renderer.reset();
        if (m_Sdl != nullptr) SDL_DestroyRenderer(m_Sdl);
        if (m_Surface != nullptr) SDL_FreeSurface(m_Surface);
    }

    GameObject& sprite(const char* name, const char* picture, Vec3 position, float scale, Color color,
                       GameObject* parent = nullptr) {
        GameObject& o = m_Engine.scene().createObject(name, parent);
        o.setSprite(picture);
        o.setPosition(position);
        // One scale serves both axes; a test that needs another shape sets the local scale again
        // on the returned object.
        o.setLocalScale({scale, scale, 1.0f});
        o.setColor(color);
        return o;
    }

    void draw() {
        m_Renderer->drawScene(m_Engine);
        // SDL may hold drawing commands back in a batch; presenting flushes them, so the surface
        // has the pixels before at() reads it.
        SDL_RenderPresent(m_Sdl);
    }

    // Engine convention: origin bottom-left.
    Rgb at(int x, int y) const {
        // SDL keeps the top row first, so y = 0 reads row 199. Rows are stepped by pitch, as they
        // may be padded beyond 4 bytes a pixel. There is no bounds check: x and y must lie on the
        // surface.
        const Uint8* p = static_cast<const Uint8*>(m_Surface->pixels) + (H - 1 - y) * m_Surface->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

    static bool near(Rgb a, Rgb b, int tolerance = 3) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    static Rgb rgb(Color c) {
        // Adding 0.5 rounds to the nearest step: 0.5 becomes 128. Nothing is clamped, so
        // components must lie in 0 to 1.
        return {static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
                static_cast<int>(c.b * 255.0f + 0.5f)};
    }
    static Rgb background() { return rgb(engine::SdlRenderer::CLEAR_COLOR); }

    engine::HeadlessBackend m_Backend;
    engine::HeadlessPlatform m_Platform{""};  // saves nothing
    // Must stay below the backend and the platform: members are built in the order declared, and
    // the engine is constructed from those two.
    engine::Engine m_Engine{m_Backend, m_Platform};
    SDL_Surface* m_Surface = nullptr;
    SDL_Renderer* m_Sdl = nullptr;
    std::unique_ptr<engine::SdlRenderer> m_Renderer;
};

::testing::AssertionResult colourIs(Rgb got, Rgb want) {
    // The same tolerance as near(), but a failure prints both colours.
    if (std::abs(got.r - want.r) <= 3 && std::abs(got.g - want.g) <= 3 && std::abs(got.b - want.b) <= 3) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << got.r << "," << got.g << "," << got.b << " want " << want.r << ","
                                         << want.g << "," << want.b;
}

TEST_F(SdlRendererTest, OrangeBlockFillsItsCellAtItsPlace) {
    const Color orange = colorForCode(4);
    sprite("Block", "block", {1.0f, -2.0f, 0.0f}, 0.375f, orange);
    draw();
    // World (1, -2) is 20 px right of and 40 px below the centre (50, 100); the picture is a
    // 0.5 cell, 10 px across.
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) EXPECT_TRUE(colourIs(at(70 + dx, 60 + dy), {255, 166, 0})) << dx << "," << dy;
    }
    // The cell covers x 65 to 75 and y 55 to 65. These two points are just inside its edge, where
    // only being drawn at all is required, not the exact tint. The four points after them lie 7 px
    // from the centre, outside it.
    EXPECT_FALSE(near(at(66, 60), background()));
    EXPECT_FALSE(near(at(70, 64), background()));
    EXPECT_TRUE(colourIs(at(63, 60), background()));
    EXPECT_TRUE(colourIs(at(77, 60), background()));
    EXPECT_TRUE(colourIs(at(70, 67), background()));
    EXPECT_TRUE(colourIs(at(70, 53), background()));
}

TEST_F(SdlRendererTest, WorldPositionsMapThroughTheCamera) {
    struct Case {
        float cameraSize;
        float cameraX;
        float cameraY;
        float x;
        float y;
        int px;
        int py;
    };
    // 200 px of height show 2 * cameraSize units.
    const Case cases[] = {
        {5.0f, 0.0f, 0.0f, 0.0f, 0.0f, 50, 100},   {5.0f, 0.0f, 0.0f, 1.0f, -2.0f, 70, 60},
        {10.0f, 2.0f, 3.0f, 2.0f, 3.0f, 50, 100},  {10.0f, 0.0f, 0.0f, -2.0f, 4.0f, 30, 140},
        {2.5f, -1.0f, 0.0f, -1.5f, 1.0f, 30, 140},
    };
    const Color red{1, 0, 0, 1};
    // A name with no picture is expected to give a flat square one world unit wide. The scale of 0
    // is replaced for each case below.
    GameObject& o = sprite("Probe", "no_such_picture", {}, 0.0f, red);
    for (const Case& c : cases) {
        m_Engine.mainCamera().orthographicSize = c.cameraSize;
        m_Engine.mainCamera().position = {c.cameraX, c.cameraY};
        o.setPosition({c.x, c.y, 0.0f});
        // 8 px square whatever the zoom.
        const float scale = 8.0f * 2.0f * c.cameraSize / H;
        // At camera size 5 this is 8 * 10 / 200 = 0.4 units, and at 20 px a unit that is 8 px. The
        // square reaches 4 px from its centre, so 3 px off is inside and 6 px off is outside.
        o.setLocalScale({scale, scale, 1.0f});
        draw();
        // For the last case 200 / 5 gives 40 px a unit: x is 50 + (-1.5 + 1) * 40 = 30 and y is
        // 100 + 40 = 140.
        EXPECT_TRUE(colourIs(at(c.px, c.py), rgb(red))) << c.px << "," << c.py;
        EXPECT_TRUE(colourIs(at(c.px - 3, c.py + 3), rgb(red))) << c.px << "," << c.py;
        EXPECT_TRUE(colourIs(at(c.px + 6, c.py), background())) << c.px << "," << c.py;
        EXPECT_TRUE(colourIs(at(c.px, c.py - 6), background())) << c.px << "," << c.py;
    }
}

TEST_F(SdlRendererTest, ItemsDrawOverBlocksAndTheBackPlateBehindAll) {
    const Color green{0, 1, 0, 1};
    const Color orange = colorForCode(4);
    const Color blue{0, 0, 1, 1};
    // Created in the worst order for a renderer that only follows creation order.
    sprite("Item", "plain", {0.0f, 0.0f, 0.01f}, 0.2f, green);
    // Sorting by z alone cannot give the expected picture either: the item's z of 0.01 lies
    // between the block's 0 and the plate's 1, yet the item must be on top and the plate at the
    // bottom.
    sprite("Block", "block", {0.0f, 0.0f, 0.0f}, 0.375f, orange);
    GameObject& plate = sprite("BackPlate", "back_plate", {0.0f, 0.0f, 1.0f}, 1.0f, blue);
    plate.setLocalScale({4.0f, 8.0f, 1.0f});
    draw();
    EXPECT_TRUE(colourIs(at(50, 100), rgb(green)));
    // 3 px from the centre is past the small item but still inside the 10 px block.
    EXPECT_TRUE(colourIs(at(53, 100), rgb(orange)));
    EXPECT_TRUE(colourIs(at(50, 120), rgb(blue)));
    EXPECT_TRUE(colourIs(at(50, 185), background()));  // the plate is 160 px tall
}

TEST_F(SdlRendererTest, HiddenAndInterfaceObjectsAreNotWorldSprites) {
    const Color red{1, 0, 0, 1};
    GameObject& hidden = sprite("Hidden", "plain", {0.0f, 2.0f, 0.0f}, 1.0f, red);
    hidden.setActive(false);
    GameObject& parent = m_Engine.scene().createObject("Parent");
    parent.setActive(false);
    // Active itself; only its parent is switched off, which must be enough to hide it.
    sprite("Child", "plain", {0.0f, -2.0f, 0.0f}, 1.0f, red, &parent);
    GameObject& canvas = m_Engine.scene().createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    sprite("Label", "plain", {0.0f, 0.0f, 0.0f}, 1.0f, red, &canvas);
    sprite("Shown", "plain", {-1.5f, 0.0f, 0.0f}, 1.0f, red);
    draw();
    // The count would also catch a sprite that was submitted but left no visible pixels. Each of
    // the four has its own spot, so a wrong pixel tells which one leaked.
    EXPECT_EQ(m_Renderer->worldSpriteCount(), 1);
    EXPECT_TRUE(colourIs(at(20, 100), rgb(red)));
    EXPECT_TRUE(colourIs(at(50, 140), background()));
    EXPECT_TRUE(colourIs(at(50, 60), background()));
    EXPECT_TRUE(colourIs(at(50, 100), background()));
}

TEST_F(SdlRendererTest, InterfaceImagesFillTheirRectanglesOverTheWorld) {
    sprite("Block", "block", {0.0f, 0.0f, 0.0f}, 0.375f, colorForCode(1));
    GameObject& canvas = m_Engine.scene().createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    GameObject& panel = m_Engine.scene().createObject("Panel", &canvas);
    auto* rt = panel.addComponent<engine::RectTransform>();
    rt->anchorMin = {0.0f, 0.0f};
    rt->anchorMax = {0.5f, 0.5f};
    // The anchors alone give 50 by 100 px; the offsets stretch that to 52 by 104. So (51, 103) is
    // red only if offsets are scaled from the 1080 reference width to the 100 px screen, and (53,
    // 100) still shows the block.
    rt->offsetMax = {1080.0f * 0.02f, 1080.0f * 0.04f};  // reference pixels: 2 and 4 screen pixels
    panel.addComponent<engine::Image>()->color = {1, 0, 0, 1};
    GameObject& hiddenChild = m_Engine.scene().createObject("HiddenChild", &panel);
    hiddenChild.addComponent<engine::RectTransform>();
    hiddenChild.addComponent<engine::Image>()->color = {0, 0, 1, 1};
    hiddenChild.setActive(false);
    draw();
    EXPECT_TRUE(colourIs(at(10, 10), {255, 0, 0}));
    EXPECT_TRUE(colourIs(at(51, 103), {255, 0, 0}));  // over the block at the centre
    EXPECT_TRUE(colourIs(at(53, 100), rgb(colorForCode(1))));
    EXPECT_TRUE(colourIs(at(70, 150), background()));
}

TEST_F(SdlRendererTest, ButtonsWithoutPicturesGetAFrameAndTextIsCentred) {
    GameObject& canvas = m_Engine.scene().createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    GameObject& button = m_Engine.scene().createObject("Button", &canvas);
    auto* rt = button.addComponent<engine::RectTransform>();
    rt->anchorMin = {0.1f, 0.6f};
    rt->anchorMax = {0.9f, 0.9f};
    // No Image is added, so the colour expected at the middle has to come from the drawer's own
    // frame.
    button.addComponent<engine::Button>();
    GameObject& label = m_Engine.scene().createObject("Label", &canvas);
    auto* lrt = label.addComponent<engine::RectTransform>();
    lrt->anchorMin = {0.0f, 0.0f};
    lrt->anchorMax = {1.0f, 0.5f};
    auto* text = label.addComponent<engine::Text>();
    text->text = "MM";
    text->fontSize = 400.0f;  // 37 screen pixels
    text->color = {1, 1, 0, 1};
    draw();

    EXPECT_TRUE(colourIs(at(50, 150), rgb(engine::UiDrawer::BUTTON_COLOR)));
    // The button starts at y = 120 and the label's rectangle ends at 100, so this point lies in
    // the gap.
    EXPECT_TRUE(colourIs(at(50, 110), background()));
    int left = W;
    int right = -1;
    int bottom = H;
    int top = -1;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const Rgb p = at(x, y);
            // Keeps pixels that are nearly full yellow and skips the blended edges of the glyphs,
            // the button and the background. The rest grow a bounding box; if none is found, right
            // stays at -1.
            if (p.r < 200 || p.g < 200 || p.b > 60) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
    }
    ASSERT_GE(right, 0) << "no text drawn";
    EXPECT_GT(right - left, 40);
    EXPECT_LT(top, 100);  // inside its rectangle, the lower half
    EXPECT_NEAR((left + right) / 2.0, 50.0, 3.0);
    // Looser than the horizontal check, because a line of text leaves room for descenders that
    // capitals do not use.
    EXPECT_NEAR((bottom + top) / 2.0, 50.0, 6.0);
}

TEST_F(SdlRendererTest, RoundedRectanglesLeaveTheirCornersOpen) {
    m_Renderer->drawWorld(m_Engine.scene(), m_Engine.mainCamera(), m_Engine.screen());  // sets the screen height
    SDL_SetRenderDrawColor(m_Sdl, 0, 0, 0, 255);
    // Wipes what drawWorld left, so each pixel checked below is either this black or the
    // rectangle's white.
    SDL_RenderClear(m_Sdl);
    m_Renderer->fillRoundedRect({10.0f, 10.0f, 80.0f, 60.0f}, 20.0f, Color{1, 1, 1, 1});
    SDL_RenderPresent(m_Sdl);
    EXPECT_TRUE(colourIs(at(50, 40), {255, 255, 255}));
    EXPECT_TRUE(colourIs(at(12, 40), {255, 255, 255}));
    // The rectangle covers x 10 to 90 and y 10 to 70. This corner's arc is centred on (30, 30),
    // and (11, 11) is about 27 px from it, beyond the radius of 20. (12, 40) is as near the left
    // edge but on its straight part, so it is filled.
    EXPECT_TRUE(colourIs(at(11, 11), {0, 0, 0}));
    EXPECT_TRUE(colourIs(at(88, 68), {0, 0, 0}));
    EXPECT_TRUE(colourIs(at(50, 75), {0, 0, 0}));
}

}  // namespace
