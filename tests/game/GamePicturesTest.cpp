// The game's pictures in the atlas both backends upload: nothing the game shows may fall back
// to the plain white of an unknown name.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/Ui.h"
#include "engine/paint/AtlasBuilder.h"
#include "engine/paint/TextRasteriser.h"
#include "game/Effects/Effects.h"
#include "game/GamePictures.h"
#include "game/Object/ColorPatterns.h"
#include "game/Object/Item.h"
#include "game/PlayerOptions.h"

namespace {

// Every character a solid 40 by 60 block, or nothing at all.
class BlockText : public engine::TextRasteriser {
public:
    explicit BlockText(bool works) : m_Works(works) {}
    engine::PixelImage render(std::string_view text, int pixelSize, int outline) override {
        if (!m_Works) return {};
        // The sum runs over the whole text before dividing: three characters at pixelSize 100 with
        // outline 2 give 300 * 2 / 5 + 4 = 124 wide and 60 + 4 = 64 high.
        engine::PixelImage image(static_cast<int>(text.size()) * pixelSize * 2 / 5 + 2 * outline,
                                 pixelSize * 3 / 5 + 2 * outline);
        for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = 255;
        return image;
    }

private:
    bool m_Works;
};

// Paints the game's pictures into a new atlas; with `text` false every render comes back empty, as
// if no font could be drawn.
engine::SpriteAtlas paint(bool text) {
    engine::AtlasBuilder builder;
    BlockText rasteriser(text);
    GamePictures::add(builder, rasteriser);
    return builder.build();
}

class GamePicturesTest : public GameFixture {};

// Gathers names from the running scene and the effects list, then looks each up in a freshly
// painted atlas. The set keeps a name shared by many objects from being checked twice.
TEST_F(GamePicturesTest, EveryPictureTheGameNamesIsPainted) {
    std::set<std::string> names;
    for (const auto& object : engine().scene().objects()) {
        if (!object->sprite().empty()) names.insert(object->sprite());
        if (const auto* image = object->getComponent<engine::Image>()) names.insert(image->sprite);
        // An item keeps its possible sprites in fields, so the one its object has at the moment
        // would not cover them all.
        if (const auto* item = object->getComponent<Item>()) {
            names.insert({item->m_Sprite_SpeedUp, item->m_Sprite_MultiBall, item->m_Sprite_WideRacket,
                          item->m_Sprite_Missile, item->m_Sprite_Life, item->m_Sprite_SplitBall,
                          item->m_Sprite_GoThroughBall, item->m_Sprite_Magnet});
        }
    }
    for (const std::string* name : Effects::PICTURES) names.insert(*name);
    const engine::SpriteAtlas atlas = paint(true);
    // A scan that found few names or none would let the loop below pass without checking much.
    EXPECT_GE(names.size(), 20u);
    for (const std::string& name : names) EXPECT_TRUE(atlas.has(name)) << name;
    // Frames are drawn in nine slices: the plates under the result words too, whatever the
    // shape of their rectangle.
    for (const char* frame : {"button", "panel", "plate", "highlight", "bar"}) {
        EXPECT_EQ(atlas.find(frame).fit, engine::SpriteFit::FRAME) << frame;
    }
    EXPECT_EQ(atlas.find("vignette").fit, engine::SpriteFit::STRETCH);
}

// The ball's picture is drawn larger than the ball: its core, the ball itself, fills the
// inner part and a glow the rest, so a ball reads larger than it is while its true size stays
// where it was.
TEST_F(GamePicturesTest, TheBallHasAWhiteFaceInADarkRimInsideAGlowAtEverySizeItIsPaintedAt) {
    const engine::SpriteAtlas atlas = paint(false);
    const engine::AtlasSprite& ball = atlas.find("ball");
    const float core = 1.0f / ball.pictureScale;  // the ball's share of its picture's width
    EXPECT_GT(ball.pictureScale, 1.4f) << "room for a glow";
    EXPECT_FLOAT_EQ(ball.minPixels * core, 3.5f) << "the core never narrower than 3.5 pixels";
    ASSERT_EQ(ball.smallerCount, 3);
    std::vector<engine::PixelRect> cells{atlas.cellOf(ball)};
    for (int i = 0; i < ball.smallerCount; ++i) {
        const engine::AtlasSprite::Variant& v = ball.smaller[static_cast<size_t>(i)];
        EXPECT_EQ(v.pixels, 32 >> i);
        engine::AtlasSprite painted;
        painted.u0 = v.u0;
        painted.v0 = v.v0;
        painted.u1 = v.u1;
        painted.v1 = v.v1;
        cells.push_back(atlas.cellOf(painted));
    }
    for (const engine::PixelRect& cell : cells) {
        // Up the middle column from the centre: the face, then the rim, then the glow.
        auto at = [&](int up) { return atlas.image().at(cell.x + cell.width / 2, cell.y + cell.height / 2 - 1 - up); };
        EXPECT_GT(at(0)[0], 200) << cell.width << ": a white face";
        // The outermost dark, opaque pixel.
        int rim = -1;
        for (int up = 1; up < cell.height / 2; ++up) {
            if (at(up)[0] < 80 && at(up)[3] > 150) rim = up;
        }
        ASSERT_GE(rim, 0) << cell.width << ": a dark rim, painted, not left clear";
        // The rim lies at the edge of the core.
        const float coreEdge = 0.5f * core * static_cast<float>(cell.width);
        EXPECT_NEAR(static_cast<float>(rim), coreEdge, 2.0f) << cell.width;
        // The smallest painting is the face and the rim round it, which fill it.
        if (cell.width < 16) continue;
        const unsigned char* glow = at(static_cast<int>(coreEdge) + 2);
        EXPECT_GT(glow[3], 20) << cell.width << ": a glow round the rim";
        EXPECT_LT(glow[3], 200) << cell.width << ": soft, not a second face";
        EXPECT_EQ(atlas.image().at(cell.x, cell.y)[3], 0) << cell.width << ": round, its corners clear";
    }
}

// Every block picture, plain, metal or patterned, is painted at 32 and 16 pixels as well, so
// that a small block is drawn from a painting near its size; the block that never breaks is
// the metal one unless the patterns are asked for.
TEST_F(GamePicturesTest, BlocksArePaintedSmallAndTheUnbreakableOneIsMetal) {
    const engine::SpriteAtlas atlas = paint(false);
    std::vector<std::string> blocks{"block", "block_steel"};
    for (int code : ColorPatterns::CODES) blocks.push_back(ColorPatterns::patternedBlockSprite(code));
    for (const std::string& name : blocks) {
        const engine::AtlasSprite& block = atlas.find(name);
        ASSERT_EQ(block.smallerCount, 2) << name;
        EXPECT_EQ(block.smaller[0].pixels, 32) << name;
        EXPECT_EQ(block.smaller[1].pixels, 16) << name;
        EXPECT_FLOAT_EQ(block.pictureScale, 4.0f / 3.0f) << name;
    }
    struct Case {
        int patterns;
        int code;
        std::string sprite;
    };
    for (const Case& c : {Case{0, 11, "block_steel"}, Case{0, 4, "block"}, Case{0, 0, "block"},
                          Case{1, 11, ColorPatterns::patternedBlockSprite(11)},
                          Case{1, 4, ColorPatterns::patternedBlockSprite(4)}}) {
        PlayerOptions::g_BlockPatterns = c.patterns;
        EXPECT_EQ(ColorPatterns::blockSprite(c.code), c.sprite) << c.patterns << " " << c.code;
    }
    PlayerOptions::g_BlockPatterns = 0;
}

}  // namespace
