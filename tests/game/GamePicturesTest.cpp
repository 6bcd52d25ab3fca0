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
#include "game/Object/Item.h"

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

TEST_F(GamePicturesTest, TheBallHasADarkRimAtEverySizeItIsPaintedAt) {
    const engine::SpriteAtlas atlas = paint(false);
    const engine::AtlasSprite& ball = atlas.find("ball");
    EXPECT_FLOAT_EQ(ball.minPixels, 3.5f);
    ASSERT_EQ(ball.smallerCount, 3);
    std::vector<engine::PixelRect> cells{atlas.cellOf(ball)};
    for (int i = 0; i < ball.smallerCount; ++i) {
        const engine::AtlasSprite::Variant& v = ball.smaller[static_cast<size_t>(i)];
        // The smaller pictures must come in falling order, 32, 16 and 8 pixels.
        EXPECT_EQ(v.pixels, 32 >> i);
        // cellOf takes a whole sprite, so the variant's corners are lent to a temporary one to
        // find its cell.
        engine::AtlasSprite painted;
        painted.u0 = v.u0;
        painted.v0 = v.v0;
        painted.u1 = v.u1;
        painted.v1 = v.v1;
        cells.push_back(atlas.cellOf(painted));
    }
    for (const engine::PixelRect& cell : cells) {
        const unsigned char* centre = atlas.image().at(cell.x + cell.width / 2, cell.y + cell.height / 2);
        // The row scales with the cell: 32 high gives row 1, while 16 or 8 high rounds down to row
        // 0, the very top.
        const unsigned char* edge = atlas.image().at(cell.x + cell.width / 2, cell.y + cell.height / 25);
        EXPECT_GT(centre[0], 200) << cell.width << ": a white face";
        EXPECT_LT(edge[0], 80) << cell.width << ": a dark rim";
        // A fully clear pixel can also read as dark, so the colour check above would pass without
        // a rim; alpha rules that out.
        EXPECT_GT(edge[3], 150) << cell.width << ": the rim is painted, not left clear";
    }
}

}  // namespace
