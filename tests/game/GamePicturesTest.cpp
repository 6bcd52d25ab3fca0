// The game's pictures in the atlas both backends upload: nothing the game shows may fall back
// to the plain white of an unknown name.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GameFixture.h"
#include "engine/Ui.h"
#include "engine/paint/AtlasBuilder.h"
#include "engine/paint/TextRasteriser.h"
#include "game/GamePictures.h"
#include "game/Object/Item.h"

namespace {

// Every character a solid 40 by 60 block, or nothing at all.
class BlockText : public engine::TextRasteriser {
public:
    explicit BlockText(bool works) : m_Works(works) {}
    engine::PixelImage render(std::string_view text, int pixelSize, int outline) override {
        if (!m_Works) return {};
        engine::PixelImage image(static_cast<int>(text.size()) * pixelSize * 2 / 5 + 2 * outline,
                                 pixelSize * 3 / 5 + 2 * outline);
        for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = 255;
        return image;
    }

private:
    bool m_Works;
};

engine::SpriteAtlas paint(bool text) {
    engine::AtlasBuilder builder;
    BlockText rasteriser(text);
    GamePictures::add(builder, rasteriser);
    return builder.build();
}

class GamePicturesTest : public GameFixture {};

TEST_F(GamePicturesTest, EveryPictureTheGameNamesIsPainted) {
    std::set<std::string> names;
    for (const auto& object : engine().scene().objects()) {
        if (!object->sprite().empty()) names.insert(object->sprite());
        if (const auto* image = object->getComponent<engine::Image>()) names.insert(image->sprite);
        if (const auto* item = object->getComponent<Item>()) {
            names.insert({item->m_Sprite_SpeedUp, item->m_Sprite_MultiBall, item->m_Sprite_WideRacket,
                          item->m_Sprite_Missile, item->m_Sprite_Life, item->m_Sprite_SplitBall,
                          item->m_Sprite_GoThroughBall, item->m_Sprite_Magnet});
        }
    }
    const engine::SpriteAtlas atlas = paint(true);
    EXPECT_GE(names.size(), 20u);
    for (const std::string& name : names) EXPECT_TRUE(atlas.has(name)) << name;
    // Frames are drawn in nine slices, the result plaques at their own 3:1 shape.
    EXPECT_EQ(atlas.find("button").fit, engine::SpriteFit::FRAME);
    EXPECT_EQ(atlas.find("panel").fit, engine::SpriteFit::FRAME);
    for (const char* plaque : {"clear_picture", "game_over_picture"}) {
        EXPECT_EQ(atlas.find(plaque).fit, engine::SpriteFit::KEEP_ASPECT) << plaque;
        EXPECT_FLOAT_EQ(atlas.find(plaque).aspect, 3.0f) << plaque;
    }
}

TEST_F(GamePicturesTest, PlaquesCarryTheirWordOrABadgeWithoutText) {
    for (bool text : {true, false}) {
        const engine::SpriteAtlas atlas = paint(text);
        const engine::PixelRect cell = atlas.cellOf(atlas.find("clear_picture"));
        auto alpha = [&](int x, int y) { return atlas.image().at(cell.x + x, cell.y + y)[3]; };
        EXPECT_EQ(alpha(cell.width / 2, cell.height / 2), 255) << text;
        if (text) {
            EXPECT_EQ(alpha(8, 8), 0) << "the word leaves the corners clear";
        } else {
            EXPECT_EQ(alpha(20, cell.height / 2), 255) << "a badge from edge to edge";
        }
    }
}

}  // namespace
