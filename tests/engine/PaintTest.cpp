// The sprite painter and the atlas it fills, as both backends upload it.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/paint/AtlasBuilder.h"

namespace {

using engine::AtlasBuilder;
using engine::Color;
using engine::PixelRect;
using engine::SpriteFit;
using engine::SpritePainter;

bool overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void solid(SpritePainter& p) { p.fill([](float, float) { return -1.0f; }, Color{0.2f, 0.4f, 0.6f, 1.0f}); }

TEST(Atlas, EveryPictureHasACellOfItsOwnWithAClearGapAround) {
    AtlasBuilder builder;
    // Sizes that fill a shelf, spill onto the next and stand taller than their neighbours.
    const int sizes[][2] = {{600, 40}, {380, 90}, {96, 96}, {1000, 30}, {64, 200}, {8, 8}};
    for (int i = 0; i < 6; ++i) builder.add({"p" + std::to_string(i), sizes[i][0], sizes[i][1], solid});
    const engine::SpriteAtlas atlas = builder.build();
    const engine::PixelImage& image = atlas.image();
    ASSERT_EQ(image.width, AtlasBuilder::ATLAS_WIDTH);
    EXPECT_EQ(image.height & (image.height - 1), 0) << "a power of two high";

    std::vector<PixelRect> cells;
    for (int i = 0; i < 6; ++i) {
        const engine::AtlasSprite& s = atlas.find("p" + std::to_string(i));
        const PixelRect cell = atlas.cellOf(s);
        EXPECT_EQ(cell.width, sizes[i][0]) << i;
        EXPECT_EQ(cell.height, sizes[i][1]) << i;
        EXPECT_FLOAT_EQ(s.aspect, static_cast<float>(sizes[i][0]) / static_cast<float>(sizes[i][1])) << i;
        EXPECT_GE(cell.x, AtlasBuilder::PADDING);
        EXPECT_LE(cell.x + cell.width + AtlasBuilder::PADDING, image.width);
        EXPECT_LE(cell.y + cell.height + AtlasBuilder::PADDING, image.height);
        // Painted all over inside, transparent in the gap around it.
        EXPECT_EQ(image.at(cell.x, cell.y)[3], 255) << i;
        EXPECT_EQ(image.at(cell.x + cell.width - 1, cell.y + cell.height - 1)[3], 255) << i;
        EXPECT_EQ(image.at(cell.x - 1, cell.y)[3], 0) << i;
        EXPECT_EQ(image.at(cell.x + cell.width, cell.y + cell.height)[3], 0) << i;
        for (const PixelRect& other : cells) {
            const PixelRect grown{other.x - AtlasBuilder::PADDING + 1, other.y - AtlasBuilder::PADDING + 1,
                                  other.width + 2 * AtlasBuilder::PADDING - 2, other.height + 2 * AtlasBuilder::PADDING - 2};
            EXPECT_FALSE(overlap(cell, grown)) << i;
        }
        cells.push_back(cell);
    }
    // The transparent gap is white, so filtering at an edge fades the picture, not darkens it.
    EXPECT_EQ(image.at(0, 0)[0], 255);
    EXPECT_THROW(builder.add({"wide", AtlasBuilder::ATLAS_WIDTH, 4, solid}), std::invalid_argument);
}

TEST(Atlas, FitsFramesAndFlatPicturesByTheirKind) {
    AtlasBuilder builder;
    builder.add({"frame", 100, 50, solid, SpriteFit::FRAME, 0.3f});
    builder.add({"flat", 8, 8, solid, SpriteFit::FLAT});
    const engine::SpriteAtlas atlas = builder.build();
    const float w = static_cast<float>(atlas.image().width);
    const float h = static_cast<float>(atlas.image().height);

    const engine::AtlasSprite& frame = atlas.find("frame");
    EXPECT_EQ(frame.fit, SpriteFit::FRAME);
    // The corner is a share of the cell's width, the same number of pixels across and down.
    EXPECT_NEAR(frame.borderU * w, 30.0f, 1e-3f);
    EXPECT_NEAR(frame.borderV * h, 30.0f, 1e-3f);

    // A flat picture is sampled in its middle half only, so its edges never fade.
    const engine::AtlasSprite& flat = atlas.find("flat");
    EXPECT_NEAR((flat.u1 - flat.u0) * w, 4.0f, 1e-3f);
    EXPECT_NEAR((flat.v1 - flat.v0) * h, 4.0f, 1e-3f);

    // Unknown names get plain white; the engine's own pictures are always there.
    EXPECT_EQ(atlas.find("no such picture").fit, SpriteFit::FLAT);
    EXPECT_TRUE(atlas.has(engine::SpriteAtlas::WHITE));
    EXPECT_EQ(atlas.find(engine::SpriteAtlas::ROUND_FILL).fit, SpriteFit::FRAME);
}

TEST(SpritePainter, ShapesAreSmoothAtTheEdgeAndStayInTheirCell) {
    engine::PixelImage image(40, 20);
    SpritePainter left(image, {0, 0, 20, 20});
    left.circle({0.5f, 0.5f}, 0.4f, Color{1, 0, 0, 1});
    EXPECT_EQ(image.at(10, 10)[3], 255);  // inside
    EXPECT_EQ(image.at(10, 10)[0], 255);
    EXPECT_EQ(image.at(0, 0)[3], 0);      // outside
    // A pixel the edge runs through is partly covered.
    const uint8_t edge = image.at(10, 2)[3];
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);

    // Text stamped past the cell's edge is cut off there, not painted into the neighbour.
    engine::PixelImage glyphs(30, 5);
    for (size_t i = 3; i < glyphs.pixels.size(); i += 4) glyphs.pixels[i] = 255;
    left.stamp(glyphs, 5, 0, Color{0, 0, 1, 1});
    EXPECT_EQ(image.at(19, 0)[2], 255);
    for (int x = 20; x < 40; ++x) EXPECT_EQ(image.at(x, 0)[3], 0) << x;

    // Half-transparent paint over opaque paint blends towards it.
    SpritePainter right(image, {20, 0, 20, 20});
    right.fill([](float, float) { return -1.0f; }, Color{1, 1, 1, 1});
    right.fill([](float, float) { return -1.0f; }, Color{0, 0, 0, 0.5f});
    EXPECT_NEAR(image.at(30, 10)[0], 128, 1);
    EXPECT_EQ(image.at(30, 10)[3], 255);
}

}  // namespace
