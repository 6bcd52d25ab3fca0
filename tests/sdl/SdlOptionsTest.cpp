/*
 * Feeds command-line texts to the SdlOptions parsers and checks the density and safe area rules
 * that join the parsed values. Each parser hands back an error message, empty on success, and
 * writes its result through the reference it is given, so the tests ask first whether the message
 * is empty and read the value only after a success. Mostly the cases sit in tables, good rows
 * beside bad ones, and a failing row prints its own text or sizes.
 */
#include "engine/sdl/SdlOptions.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::SdlOptions;

TEST(SdlOptions, ParsesWindowSizes) {
    // When ok is false, w and h are not compared, so the zeros in those rows promise nothing about
    // what a failed parse leaves behind.
    struct Case {
        const char* text;
        bool ok;
        int w;
        int h;
    };
    // Below 100 pixels a side the world has no room (1x1 made it NaN); above 16384 no window
    // can draw it, and 99999999999 did not fit in an int.
    const Case cases[] = {{"1080x2400", true, 1080, 2400}, {"720x1600", true, 720, 1600},  {"100x16384", true, 100, 16384},
                          {"1080", false, 0, 0},           {"1080x", false, 0, 0},         {"0x100", false, 0, 0},
                          {"100x-5", false, 0, 0},         {"10x20junk", false, 0, 0},     {"", false, 0, 0},
                          {"1x1", false, 0, 0},            {"99x2400", false, 0, 0},       {"1080x16385", false, 0, 0},
                          {"99999999999x2400", false, 0, 0}, {"nanx2400", false, 0, 0},    {"1080.5x2400", false, 0, 0},
                          {"1080x2400x3", false, 0, 0}};
    for (const Case& c : cases) {
        int w = 0;
        int h = 0;
        const std::string error = SdlOptions::parseSize(c.text, w, h);
        EXPECT_EQ(error.empty(), c.ok) << c.text << ": " << error;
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
    // The order is x, y, width, height. parseRect is given no screen, so it can refuse a zero
    // width or a negative x but not a rectangle that is too large for the phone; check() catches
    // that.
    const Case cases[] = {{"0,63,1080,2253", true, {0, 63, 1080, 2253}},
                          {"10,0,1060,2400", true, {10, 0, 1060, 2400}},
                          {"0,63,1080", false, {}},
                          {"0,63,0,2253", false, {}},
                          {"-1,0,10,10", false, {}},
                          {"0,0,10,10,", false, {}},
                          {"0,0,99999999999,10", false, {}},
                          {"0,0,ten,10", false, {}}};
    for (const Case& c : cases) {
        Rect r;
        EXPECT_EQ(SdlOptions::parseRect(c.text, r).empty(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(r.x, c.rect.x);
            EXPECT_EQ(r.y, c.rect.y);
            EXPECT_EQ(r.width, c.rect.width);
            EXPECT_EQ(r.height, c.rect.height);
        }
    }
}

TEST(SdlOptions, TheWindowsDensityFollowsThePhoneItShows) {
    struct Case {
        int phoneWidth, phoneHeight;
        float phoneDpi;  // 0: the default
        int drawableWidth, drawableHeight;
        float dpi;
    };
    // The density is the phone's own, scaled by the tighter of the two fits: 1080x2400 in 1600x900
    // gives min(1600/1080, 900/2400) = 0.375, and 0.375 * 400 = 150. The default density follows
    // the phone's shorter side, so 720x1280 gets 400 * 720/1080 = 266.667 and 1920x1080 still gets
    // 400.
    const Case cases[] = {
        {1080, 2400, 0.0f, 1080, 2400, 400.0f},  // the default phone at its own size
        {1080, 2400, 0.0f, 720, 1600, 266.667f},  // shown smaller: 300 dp stay 300 dp of it
        {720, 1280, 0.0f, 720, 1280, 266.667f},   // another phone: as wide in dp
        {1080, 1920, 480.0f, 540, 960, 240.0f},   // --dpi 480, at half size
        {1080, 2400, 0.0f, 1600, 900, 150.0f},    // a landscape window fits the phone's height
        {1920, 1080, 0.0f, 1920, 1080, 400.0f},   // a phone held sideways is the same phone
    };
    for (const Case& c : cases) {
        SdlOptions options;
        options.phoneWidth = c.phoneWidth;
        options.phoneHeight = c.phoneHeight;
        options.phoneDpi = c.phoneDpi;
        // The tolerance covers the table's rounding, as 266.667 is really 266.666 and so on.
        EXPECT_NEAR(options.screenDpi(c.drawableWidth, c.drawableHeight), c.dpi, 0.01f)
            << c.phoneWidth << "x" << c.phoneHeight << " in " << c.drawableWidth << "x" << c.drawableHeight;
    }
    float dpi = 0.0f;
    EXPECT_EQ(SdlOptions::parseDpi("420", dpi), "");
    EXPECT_FLOAT_EQ(dpi, 420.0f);
    for (const char* bad : {"", "0", "20", "5000", "420dpi", "-400", "nan"}) EXPECT_NE(SdlOptions::parseDpi(bad, dpi), "") << bad;
}

TEST(SdlOptions, ParsesInputModes) {
    // Each accepted name below differs from the mode held just before it, so a parser that
    // returned success without writing would be noticed.
    SdlOptions::InputMode mode = SdlOptions::InputMode::TOUCH;
    EXPECT_EQ(SdlOptions::parseInputMode("mouse", mode), "");
    EXPECT_EQ(mode, SdlOptions::InputMode::MOUSE);
    EXPECT_EQ(SdlOptions::parseInputMode("touch", mode), "");
    EXPECT_EQ(mode, SdlOptions::InputMode::TOUCH);
    // Names go in any case, as everywhere on the command line.
    EXPECT_EQ(SdlOptions::parseInputMode("MOUSE", mode), "");
    EXPECT_EQ(mode, SdlOptions::InputMode::MOUSE);
    EXPECT_EQ(SdlOptions::parseInputMode("Touch", mode), "");
    EXPECT_EQ(mode, SdlOptions::InputMode::TOUCH);
    EXPECT_NE(SdlOptions::parseInputMode("pen", mode), "");
    EXPECT_NE(SdlOptions::parseInputMode("", mode), "");
}

TEST(SdlOptions, TheSafeAreaStaysOnTheScreen) {
    SdlOptions options;
    options.phoneWidth = 1080;
    options.phoneHeight = 2400;
    EXPECT_EQ(options.check(), "");  // no safe area: the whole screen
    options.safeArea = {0, 63, 1080, 2253};
    EXPECT_EQ(options.check(), "");
    // Each side fits alone, but 10 + 1080 = 1090 runs past the width of 1080.
    options.safeArea = {10, 0, 1080, 2400};
    EXPECT_NE(options.check(), "");
    // One pixel too many: 2000 + 401 = 2401 on a screen 2400 high.
    options.safeArea = {0, 2000, 1080, 401};
    EXPECT_NE(options.check(), "");
}

}  // namespace
