// The world as both backends draw it: what the game's looks (a squash, a shake, a ball far
// away) change in the picture, and that they change nothing else.

#include "engine/WorldSprites.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/paint/AtlasBuilder.h"

namespace {

struct Drawn {
    engine::Rect pixels;
    float u0;
};

class WorldSpritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Screen.resize(400, 800);
        m_Camera.orthographicSize = 10.0f;  // 40 pixels a world unit
        engine::AtlasBuilder builder;
        auto nothing = [](engine::SpritePainter&) {};
        engine::AtlasBuilder::Picture ball{"ball", 64, 64, nothing};
        ball.minPixels = 3.5f;
        builder.add(ball);
        builder.add({"ball@32", 32, 32, nothing});
        builder.add({"ball@16", 16, 16, nothing});
        builder.add({"block", 64, 64, nothing});
        m_Atlas = builder.build();
    }

    engine::GameObject& object(const char* sprite, float size) {
        engine::GameObject& o = m_Scene.createObject(sprite);
        o.setSprite(sprite);
        o.setLocalScale({size, size, 1.0f});
        return o;
    }

    std::vector<Drawn> draw() {
        std::vector<Drawn> drawn;
        engine::WorldSprites::forEach(m_Scene, m_Camera, m_Screen, m_Atlas,
                                      [&](engine::WorldSprites::Layer, const engine::AtlasSprite& s, engine::Rect r,
                                          engine::Color) { drawn.push_back({r, s.u0}); });
        return drawn;
    }

    float u0Of(const char* name) { return m_Atlas.find(name).u0; }

    engine::Scene m_Scene;
    engine::Screen m_Screen;
    engine::Camera m_Camera{m_Screen};
    engine::SpriteAtlas m_Atlas;
};

TEST_F(WorldSpritesTest, DrawScaleAndShakeMoveThePictureOnly) {
    engine::GameObject& racket = object("block", 1.0f);
    racket.setLocalScale({4.0f, 0.5f, 1.0f});
    racket.setDrawScale({1.1f, 0.7f});
    m_Camera.drawOffset = {0.5f, -0.25f};
    const std::vector<Drawn> drawn = draw();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FLOAT_EQ(drawn[0].pixels.width, 4.0f * 1.1f * 40.0f);
    EXPECT_FLOAT_EQ(drawn[0].pixels.height, 0.5f * 0.7f * 40.0f);
    EXPECT_FLOAT_EQ(drawn[0].pixels.center().x, 200.0f + 20.0f);
    EXPECT_FLOAT_EQ(drawn[0].pixels.center().y, 400.0f - 10.0f);
    // The game's own numbers and the mapping of touches are the same as before.
    EXPECT_FLOAT_EQ(racket.localScale().x, 4.0f);
    EXPECT_FLOAT_EQ(m_Camera.screenToWorld({200.0f, 400.0f}).x, 0.0f);
}

TEST_F(WorldSpritesTest, ABallIsDrawnFromThePictureNearestItsSizeAndNeverVanishes) {
    struct Case {
        float worldSize;
        float pixels;
        const char* painted;
    };
    const Case cases[] = {
        {1.0f, 40.0f, "ball"},         // larger than every smaller picture
        {0.5f, 20.0f, "ball@32"},      // the smallest picture still as wide
        {0.3f, 12.0f, "ball@16"},
        {0.05f, 3.5f, "ball@16"},      // 2 pixels by the camera: held at 3.5
    };
    for (const Case& c : cases) {
        engine::GameObject& ball = object("ball", c.worldSize);
        const std::vector<Drawn> drawn = draw();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_FLOAT_EQ(drawn[0].pixels.width, c.pixels) << c.worldSize;
        EXPECT_FLOAT_EQ(drawn[0].pixels.height, c.pixels) << c.worldSize;
        EXPECT_FLOAT_EQ(drawn[0].u0, u0Of(c.painted)) << c.worldSize;
        ball.setActive(false);
    }
    // Pictures without a smallest size may shrink to nothing.
    object("block", 0.01f);
    EXPECT_FLOAT_EQ(draw()[0].pixels.width, 0.4f);
}

}  // namespace
