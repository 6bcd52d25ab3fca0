#include "engine/sdl/SdlOptions.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::SdlOptions;

TEST(SdlOptions, ParsesWindowSizes) {
    struct Case {
        const char* text;
        bool ok;
        int w;
        int h;
    };
    const Case cases[] = {{"1080x2400", true, 1080, 2400}, {"720x1600", true, 720, 1600}, {"1080", false, 0, 0},
                          {"1080x", false, 0, 0},          {"0x100", false, 0, 0},        {"100x-5", false, 0, 0},
                          {"10x20junk", false, 0, 0},      {"", false, 0, 0}};
    for (const Case& c : cases) {
        int w = 0;
        int h = 0;
        EXPECT_EQ(SdlOptions::parseSize(c.text, w, h), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(w, c.w) << c.text;
            EXPECT_EQ(h, c.h) << c.text;
        }
    }
}

TEST(SdlOptions, ParsesSafeAreas) {
    struct Case {
        const char* text;
        bool ok;
        Rect rect;
    };
    const Case cases[] = {{"0,63,1080,2253", true, {0, 63, 1080, 2253}},
                          {"10,0,1060,2400", true, {10, 0, 1060, 2400}},
                          {"0,63,1080", false, {}},
                          {"0,63,0,2253", false, {}},
                          {"-1,0,10,10", false, {}},
                          {"0,0,10,10,", false, {}}};
    for (const Case& c : cases) {
        Rect r;
        EXPECT_EQ(SdlOptions::parseRect(c.text, r), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(r.x, c.rect.x);
            EXPECT_EQ(r.y, c.rect.y);
            EXPECT_EQ(r.width, c.rect.width);
            EXPECT_EQ(r.height, c.rect.height);
        }
    }
}

TEST(SdlOptions, ParsesInputModes) {
    SdlOptions::InputMode mode = SdlOptions::InputMode::TOUCH;
    EXPECT_TRUE(SdlOptions::parseInputMode("mouse", mode));
    EXPECT_EQ(mode, SdlOptions::InputMode::MOUSE);
    EXPECT_TRUE(SdlOptions::parseInputMode("touch", mode));
    EXPECT_EQ(mode, SdlOptions::InputMode::TOUCH);
    EXPECT_FALSE(SdlOptions::parseInputMode("Touch", mode));
    EXPECT_FALSE(SdlOptions::parseInputMode("", mode));
}

}  // namespace
