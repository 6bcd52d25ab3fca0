// The colour table and the item pictures as players without one kind of cone see them: with
// block patterns on, every two colour codes, the two kinds of ball and every two items must
// stay apart, by the distance of their colours as seen or by their marks and outlines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/paint/AtlasBuilder.h"
#include "engine/paint/ColourVision.h"
#include "engine/paint/TextRasteriser.h"
#include "game/GamePictures.h"
#include "game/Object/ColorPatterns.h"
#include "game/Object/ColorTable.h"

namespace {

using engine::Color;
using engine::ColourVision;
using Vision = ColourVision::Kind;

constexpr Vision VISIONS[] = {Vision::NORMAL, Vision::PROTANOPIA, Vision::DEUTERANOPIA, Vision::TRITANOPIA};
// Two small tiles whose colours are this far apart (CIE 1976) are told apart at a glance.
constexpr float COLOUR_APART = 20.0f;
// Marks or outlines that differ on this share of the compared pixels are a different look.
constexpr float MARKS_APART = 0.10f;
constexpr float OUTLINES_APART = 0.06f;

class NoText : public engine::TextRasteriser {
public:
    engine::PixelImage render(std::string_view, int, int) override { return {}; }
};

const engine::SpriteAtlas& atlas() {
    static const engine::SpriteAtlas built = [] {
        engine::AtlasBuilder builder;
        NoText text;
        GamePictures::add(builder, text);
        return builder.build();
    }();
    return built;
}

// A picture as a renderer draws it with `tint` and as `vision` sees it: what counts is the
// pixels inside `keep` (a region of the cell in its widths, x0 y0 x1 y1), where the picture
// is opaque enough to show.
struct Seen {
    std::vector<Color> pixels;  // seen colour, or alpha 0 where the picture does not cover
    float mean[3] = {0, 0, 0};
};

Seen look(const std::string& sprite, Color tint, Vision vision, float x0 = 0, float y0 = 0, float x1 = 1, float y1 = 1) {
    const engine::SpriteAtlas& a = atlas();
    EXPECT_TRUE(a.has(sprite)) << sprite;
    const engine::PixelRect cell = a.cellOf(a.find(sprite));
    Seen seen;
    int covered = 0;
    Color sum{0, 0, 0, 0};
    for (int y = 0; y < cell.height; ++y) {
        for (int x = 0; x < cell.width; ++x) {
            const float fx = (x + 0.5f) / cell.width;
            const float fy = (y + 0.5f) / cell.width;
            if (fx < x0 || fx > x1 || fy < y0 || fy > y1) continue;
            const uint8_t* p = a.image().at(cell.x + x, cell.y + y);
            if (p[3] < 128) {
                seen.pixels.push_back({0, 0, 0, 0});
                continue;
            }
            const Color drawn{p[0] / 255.0f * tint.r, p[1] / 255.0f * tint.g, p[2] / 255.0f * tint.b, 1};
            const Color c = ColourVision::simulate(drawn, vision);
            seen.pixels.push_back(c);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 0};
            ++covered;
        }
    }
    if (covered > 0) seen.mean[0] = sum.r / covered, seen.mean[1] = sum.g / covered, seen.mean[2] = sum.b / covered;
    return seen;
}

float colourDistance(const Seen& a, const Seen& b) {
    return ColourVision::distance({a.mean[0], a.mean[1], a.mean[2], 1}, {b.mean[0], b.mean[1], b.mean[2], 1});
}

// The marks of a look: the pixels clearly darker than its brightest tenth (a plain face and
// a black one have none).
std::vector<bool> marks(const Seen& s) {
    std::vector<float> light;
    for (const Color& c : s.pixels) light.push_back(c.a > 0 ? ColourVision::lab(c).l : 0.0f);
    std::vector<float> sorted = light;
    std::sort(sorted.begin(), sorted.end());
    const float bright = sorted[sorted.size() * 9 / 10];
    std::vector<bool> mask;
    for (float l : light) mask.push_back(l < bright - 12.0f);
    return mask;
}

std::vector<bool> outline(const Seen& s) {
    std::vector<bool> mask;
    for (const Color& c : s.pixels) mask.push_back(c.a > 0);
    return mask;
}

float shareApart(const std::vector<bool>& a, const std::vector<bool>& b) {
    size_t differ = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) differ += a[i] != b[i] ? 1 : 0;
    return static_cast<float>(differ) / static_cast<float>(std::max<size_t>(1, a.size()));
}

std::string codeName(int code) { return "colour " + std::to_string(code); }

// The face of a block, inside its bevel.
Seen blockFace(const std::string& sprite, int code, Vision vision) {
    return look(sprite, colorForCode(code), vision, 0.14f, 0.14f, 0.86f, 0.86f);
}

TEST(ColourBlindness, TheSimulationsConfuseTheColoursTheyShould) {
    // Known confusions, so a simulation that changed nothing would fail here first.
    struct Case {
        Vision vision;
        int a, b;
    };
    for (const Case c : {Case{Vision::PROTANOPIA, 1, 3}, Case{Vision::DEUTERANOPIA, 1, 4},
                         Case{Vision::TRITANOPIA, 1, 2}, Case{Vision::TRITANOPIA, 3, 0}}) {
        const float seen = ColourVision::distance(ColourVision::simulate(colorForCode(c.a), c.vision),
                                                  ColourVision::simulate(colorForCode(c.b), c.vision));
        const float normal = ColourVision::distance(colorForCode(c.a), colorForCode(c.b));
        EXPECT_LT(seen, COLOUR_APART) << ColourVision::name(c.vision) << ": " << c.a << " and " << c.b;
        EXPECT_GT(normal, 2.0f * COLOUR_APART) << c.a << " and " << c.b << " are far apart to normal eyes";
    }
    // Grey stays grey, whatever the eyes.
    const Color grey = colorForCode(7);
    for (Vision v : VISIONS) EXPECT_LT(ColourVision::distance(ColourVision::simulate(grey, v), grey), 1.0f);
}

TEST(ColourBlindness, WithPatternsEveryTwoColourCodesStayApart) {
    for (Vision v : VISIONS) {
        for (int i = 0; i < ColorPatterns::CODE_COUNT; ++i) {
            for (int j = i + 1; j < ColorPatterns::CODE_COUNT; ++j) {
                const int a = ColorPatterns::CODES[i];
                const int b = ColorPatterns::CODES[j];
                const Seen sa = blockFace(ColorPatterns::patternedBlockSprite(a), a, v);
                const Seen sb = blockFace(ColorPatterns::patternedBlockSprite(b), b, v);
                const float colour = colourDistance(sa, sb);
                const float pattern = shareApart(marks(sa), marks(sb));
                EXPECT_TRUE(colour >= COLOUR_APART || pattern >= MARKS_APART)
                    << ColourVision::name(v) << ": " << codeName(a) << " and " << codeName(b) << " are "
                    << colour << " apart in colour and differ on " << pattern << " of the face";
            }
        }
    }
}

TEST(ColourBlindness, WithoutPatternsSomeColourCodesRunTogether) {
    // What the patterns are for: the plain blocks as each player sees them. The counts are
    // printed for docs/ui.md.
    std::string counts;
    for (Vision v : VISIONS) {
        int together = 0;
        for (int i = 0; i < ColorPatterns::CODE_COUNT; ++i) {
            for (int j = i + 1; j < ColorPatterns::CODE_COUNT; ++j) {
                const Seen a = blockFace("block", ColorPatterns::CODES[i], v);
                const Seen b = blockFace("block", ColorPatterns::CODES[j], v);
                together += colourDistance(a, b) < COLOUR_APART && shareApart(marks(a), marks(b)) < MARKS_APART;
            }
        }
        if (v != Vision::NORMAL) {
            EXPECT_GE(together, 3) << ColourVision::name(v);
        }
        counts += std::string(counts.empty() ? "" : ", ") + ColourVision::name(v) + " " + std::to_string(together);
    }
    std::printf("of the %d pairs of plain colour looks, these run together: %s\n",
                ColorPatterns::CODE_COUNT * (ColorPatterns::CODE_COUNT - 1) / 2, counts.c_str());
}

TEST(ColourBlindness, WithPatternsTheGoThroughBallStaysApartFromTheOthers) {
    for (Vision v : VISIONS) {
        const Seen plain = look("ball", {1, 1, 1, 1}, v, 0.1f, 0.1f, 0.9f, 0.9f);
        const Seen goThrough = look(ColorPatterns::patternedBallSprite(), colorForCode(3), v, 0.1f, 0.1f, 0.9f, 0.9f);
        const float colour = colourDistance(plain, goThrough);
        const float pattern = shareApart(marks(plain), marks(goThrough));
        EXPECT_TRUE(colour >= COLOUR_APART || pattern >= MARKS_APART)
            << ColourVision::name(v) << ": " << colour << " apart in colour, marks differ on " << pattern;
    }
}

TEST(ColourBlindness, EveryTwoItemsDifferInOutlineWhateverTheColours) {
    const char* const ITEMS[] = {"item_speed", "item_multiball", "item_wide",      "item_missile",
                                 "item_life",  "item_split",     "item_gothrough", "item_magnet"};
    for (Vision v : VISIONS) {
        for (size_t i = 0; i < std::size(ITEMS); ++i) {
            for (size_t j = i + 1; j < std::size(ITEMS); ++j) {
                const Seen a = look(ITEMS[i], {1, 1, 1, 1}, v);
                const Seen b = look(ITEMS[j], {1, 1, 1, 1}, v);
                // The outline alone must do: a falling item is small, and its colour may be
                // the one thing a player can't see.
                const float shape = shareApart(outline(a), outline(b));
                EXPECT_GE(shape, OUTLINES_APART) << ColourVision::name(v) << ": " << ITEMS[i] << " and " << ITEMS[j]
                                                 << " (colours " << colourDistance(a, b) << " apart)";
            }
        }
    }
}

}  // namespace
