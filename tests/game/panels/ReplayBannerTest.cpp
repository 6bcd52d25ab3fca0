// The window's line over a replay: it names the controls of what the player last pressed, and
// keeps to the safe part of the column, off everything the play screen shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PanelFixture.h"
#include "engine/Input.h"
#include "engine/Ui.h"
#include "sim/ReplayBanner.h"

using State = GC::GameState;
using Device = ReplayBanner::Device;

namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap: one from 0 to
// 10 and one from 10 to 20 fail on 10 < 10.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(ReplayBanner, TheLineNamesTheControlsOfTheDeviceInUse) {
    struct Case {
        // For keys and controller the list of controls stays the same when paused and only the
        // word PAUSED is added. For touch and mouse the action changes as well, from TO PAUSE to
        // TO GO ON, so each device needs both lines.
        Device device;
        const char* instant;
        const char* window;
        const char* windowPaused;
    };
    const Case cases[] = {
        {Device::KEYS, "REPLAY 0.25x  22/267  R OR ESC TO STOP", "REPLAY 1x  332/840  SPACE  RIGHT  UP/DOWN",
         "REPLAY 1x PAUSED  332/840  SPACE  RIGHT  UP/DOWN"},
        {Device::TOUCH, "REPLAY 0.25x  22/267  TAP TO STOP", "REPLAY 1x  332/840  TAP TO PAUSE",
         "REPLAY 1x PAUSED  332/840  TAP TO GO ON"},
        {Device::MOUSE, "REPLAY 0.25x  22/267  CLICK TO STOP", "REPLAY 1x  332/840  CLICK TO PAUSE",
         "REPLAY 1x PAUSED  332/840  CLICK TO GO ON"},
        {Device::CONTROLLER, "REPLAY 0.25x  22/267  B TO STOP", "REPLAY 1x  332/840  A  RIGHT  UP/DOWN",
         "REPLAY 1x PAUSED  332/840  A  RIGHT  UP/DOWN"},
    };
    for (const Case& c : cases) {
        // The instant replay's speed is part of the line itself, while the window's speed is
        // handed over as text. The two numbers are the position and the total: 22 and 267 read
        // "22/267".
        EXPECT_EQ(ReplayBanner::instantLine(c.device, 22, 267), c.instant);
        EXPECT_EQ(ReplayBanner::windowLine(c.device, "1x", false, 332, 840), c.window);
        EXPECT_EQ(ReplayBanner::windowLine(c.device, "1x", true, 332, 840), c.windowPaused);
    }
}

// The end as the window, the page and their tests read it: the hash in sixteen digits.
TEST(ReplayBanner, TheEndSaysWhetherTheRecordedHashWasReached) {
    EXPECT_EQ(ReplayBanner::endLine(true, 0x548ac9e399576af1ull), "END  THE SAME GAME  0x548ac9e399576af1");
    // A small value shows the padding: 1 must come out with fifteen zeros before it. The verdict
    // follows the flag passed in, not the hash.
    EXPECT_EQ(ReplayBanner::endLine(false, 1), "END  NOT THE SAME GAME  0x0000000000000001");
}

TEST(ReplayBanner, TheLastPressChoosesTheDevice) {
    using engine::Key;
    // `editor` decides what a pointer press means: the same press gives MOUSE when it is set and
    // TOUCH when it is not. For key presses it makes no difference.
    struct Case {
        Device before;
        bool pointerDown;
        uint32_t keys;
        bool editor;
        Device after;
    };
    // Keyboard keys and pad buttons share one enum and one mask, so the device has to be told from
    // which bits are set: SPACE, P and ESCAPE lead to KEYS, PAD_A and PAD_START to CONTROLLER.
    const Case cases[] = {
        {Device::KEYS, true, 0, false, Device::TOUCH},
        {Device::KEYS, true, 0, true, Device::MOUSE},
        {Device::TOUCH, false, engine::keyMask({Key::SPACE}), false, Device::KEYS},
        {Device::MOUSE, false, engine::keyMask({Key::P}), true, Device::KEYS},
        {Device::KEYS, false, engine::keyMask({Key::PAD_A}), false, Device::CONTROLLER},
        {Device::TOUCH, false, engine::keyMask({Key::PAD_START}), false, Device::CONTROLLER},
        {Device::CONTROLLER, false, engine::keyMask({Key::ESCAPE}), false, Device::KEYS},
        // Nothing pressed, only held or moved: the device stays.
        {Device::CONTROLLER, false, 0, false, Device::CONTROLLER},
        {Device::MOUSE, false, 0, true, Device::MOUSE},
    };
    for (const Case& c : cases) {
        engine::Input input;
        input.pointerDown = c.pointerDown;
        input.keysPressed = c.keys;
        // Held in every case, on the keyboard, the pad and the pointer at once. An answer drawn
        // from held input instead of new presses would break the two cases that expect the device
        // to stay.
        input.keysHeld = engine::keyMask({Key::LEFT, Key::PAD_LEFT});
        input.pointerHeld = true;
        EXPECT_EQ(ReplayBanner::deviceAfter(c.before, input, c.editor), c.after)
            << static_cast<int>(c.before) << " " << c.pointerDown << " " << c.keys;
    }
}

struct ScreenCase {
    int width, height;
    engine::Rect safe;
};

// Names a failing screen by its size, as "1080x2400", in place of a dump of its bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class ReplayBannerPlace : public PanelFixture, public ::testing::WithParamInterface<ScreenCase> {};

// Before, the line ran edge to edge over the level line, and past the safe area on a wide
// screen.
TEST_P(ReplayBannerPlace, KeepsToTheSafeColumnOffThePlayScreen) {
    const ScreenCase& c = GetParam();
    startOnScreen(c.width, c.height, c.safe);
    // The play column is at most 9/16 of the height and stands in the middle. A 1920x1080 screen
    // gives a column of 607.5 starting at x = 656.25; at 1080x2400 the limit would be 1350, so the
    // full width of 1080 is used and the column starts at 0.
    const float column = std::min(static_cast<float>(c.width), 9.0f / 16.0f * static_cast<float>(c.height));
    const float columnLeft = 0.5f * (static_cast<float>(c.width) - column);
    for (const char* layout : {"NORMAL", "MORE_BRICKS"}) {
        // The mode is set before the stage is loaded, since the stage is laid out with the sizes
        // of the set in force.
        script(std::string("push GC mySetGameMode ") + layout + " NORMAL\npush GC loadStage 0");
        enter(State::PLAY_____START);
        frames(1);
        // The launch hint is one of the things the band must keep clear of. If it were hidden, the
        // loop further down would pass over it and prove nothing about it.
        ASSERT_TRUE(visible("FeedbackPanelScript/m_LaunchHintText"));
        // Switches on the play panel's elements that are hidden at this moment, so the band is
        // also held clear of those that appear later in a game.
        for (const auto& o : engine().scene().objects()) {
            if (o->name().rfind("PlayPanelScript/", 0) == 0) o->setActive(true);
        }
        const engine::Rect band = ReplayBanner::band(engine().screen());
        // Both limits apply and the tighter one counts. At 2400x1080 the safe area starts at 120
        // but the column at 896.25, so the column decides.
        EXPECT_GE(band.x, std::max(c.safe.x, columnLeft));
        EXPECT_LE(band.x + band.width, std::min(c.safe.x + c.safe.width, columnLeft + column));
        EXPECT_GE(band.y, c.safe.y);
        // Lower bounds, because a tiny band would pass the checks on place with ease. On the
        // 1920x1080 screen they ask for a width of 486 and a text size of 12.15.
        EXPECT_GE(band.width, 0.8f * std::min(column, c.safe.width)) << "room for the line";
        EXPECT_GE(ReplayBanner::textSize(band), 0.02f * column) << "a line one can read";
        for (const auto& o : engine().scene().objects()) {
            // A slash marks a single element, as in "PlayPanelScript/pushPauseButton". Canvases
            // and whole panels have none and are left out, as they may span the screen. An element
            // can be active under an inactive parent, so the whole chain is asked.
            if (o->name().find('/') == std::string::npos || !o->activeInHierarchy()) continue;
            EXPECT_FALSE(overlap(band, engine().ui().rectOf(*o))) << layout << ": over " << o->name();
        }
    }
}

// Widths below, exactly at (1080x1920) and above 9/16 of the height are all here, so both branches
// of the column's width are used, with safe areas cut at the top, the bottom or the sides.
INSTANTIATE_TEST_SUITE_P(Screens, ReplayBannerPlace,
                         ::testing::Values(ScreenCase{1080, 2400, {0, 63, 1080, 2253}},
                                           ScreenCase{1080, 1920, {0, 0, 1080, 1860}},
                                           ScreenCase{1440, 3200, {0, 0, 1440, 3080}},
                                           ScreenCase{1080, 2520, {0, 0, 1080, 2400}},
                                           ScreenCase{412, 915, {0, 0, 412, 915}},
                                           ScreenCase{1080, 1620, {0, 0, 1080, 1620}},
                                           ScreenCase{1920, 1080, {0, 0, 1920, 1080}},
                                           ScreenCase{2400, 1080, {120, 0, 2160, 1080}},
                                           ScreenCase{1200, 1600, {0, 0, 1200, 1600}}));

}  // namespace
