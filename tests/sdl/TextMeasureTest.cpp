// The layout checks measure texts from a table of the bold face's glyphs; here the table is
// held to what SDL_ttf really draws with that face, so a check never passes on wrong widths.

#include "TextMeasure.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/sdl/SdlOptions.h"
#include "engine/sdl/SdlTextRasteriser.h"

namespace {

// The rows of the image with ink in them, top and bottom, counted from its top.
std::pair<int, int> inkedRows(const engine::PixelImage& image) {
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y)[3] < 128) continue;
            if (first < 0) first = y;
            last = y;
            break;
        }
    }
    return {first, last};
}

TEST(TextMeasureAgainstTheFace, WidthAndInkAreThoseTheWindowDraws) {
    engine::SdlTextRasteriser face(engine::SdlOptions{}.fontPath);
    struct Case {
        std::string text;
        int size;
    };
    const Case cases[] = {
        {"WRITE A REVIEW", 44}, {"PLAY MORE BRICKS \xC2\xB7 LEVEL 108", 64}, {"REPLAY", 28},
        {"ITEMS 1 IN 5 \xC2\xB7 PIERCING BALL", 44}, {"1/108", 46}, {"-", 80}, {"Reward earned:", 47},
        {"+10", 52},
    };
    for (const Case& c : cases) {
        const engine::PixelImage image = face.render(c.text, c.size, 0);
        if (image.empty()) GTEST_SKIP() << "font not installed";
        const float height = static_cast<float>(image.height);
        const TextMeasure::Result m =
            TextMeasure::measure(c.text, static_cast<float>(c.size), 0, {0.0f, 0.0f, 10000.0f, height});
        EXPECT_NEAR(m.ink.width, static_cast<float>(image.width), 2.0f + 0.02f * m.ink.width) << c.text;
        const auto [top, bottom] = inkedRows(image);
        // The measure is y up from the rectangle's bottom; the image's rows run down.
        EXPECT_NEAR(m.ink.y + m.ink.height, height - static_cast<float>(top), 2.0f) << c.text;
        EXPECT_NEAR(m.ink.y, height - static_cast<float>(bottom + 1), 2.0f) << c.text;
    }
}

}  // namespace
