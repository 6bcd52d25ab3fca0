/*
 * Checks how SafeAreaAdjuster turns the screen's safe area into a panel's anchors, each flagged
 * edge becoming a fraction of the canvas. The first tests build a bare engine with a canvas and
 * plain panels and call step() by hand, which lets them pin down the moment as well: a panel is
 * adjusted once, when it is first shown, and keeps those anchors. The last test sees the same in a
 * started game, where a tap shows the panel.
 */
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "engine/Engine.h"
#include "engine/Ui.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/HeadlessPlatform.h"
#include "game/Scenes/SafeAreaAdjuster.h"

namespace {

// The safe area is x, y, width and height in pixels, with y counted up from the bottom; the
// anchors are the fractions expected for it. An edge without its flag stays at 0 or 1.
struct Case {
    const char* what;
    int width, height;
    engine::Rect safe;
    bool left, right, top, bottom;
    engine::Vec2 anchorMin, anchorMax;
};

// gtest finds this through the argument's namespace, so it has to stay in the same one as Case. A
// failure then names the case in words in place of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class SafeAreaCases : public ::testing::TestWithParam<Case> {};

TEST_P(SafeAreaCases, FlaggedEdgesFollowTheSafeArea) {
    const Case& c = GetParam();
    engine::HeadlessBackend backend;
    engine::HeadlessPlatform platform("");  // saves nothing
    engine::Engine engine(backend, platform);
    engine.screen().resize(c.width, c.height);
    engine.screen().safeArea = c.safe;
    engine::GameObject& canvas = engine.scene().createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    engine::GameObject& panel = engine.scene().createObject("Panel", &canvas);
    engine::RectTransform* rect = panel.addComponent<engine::RectTransform>();
    // Offsets other than zero, so that a reset of them would show below.
    rect->offsetMin = {10.0f, 20.0f};
    SafeAreaAdjuster* adjuster = panel.addComponent<SafeAreaAdjuster>();
    adjuster->left = c.left;
    adjuster->right = c.right;
    adjuster->top = c.top;
    adjuster->bottom = c.bottom;

    // The flags are set after the component is added, so they can take effect only from here on.
    // In the first case the bottom becomes 63 / 2400 = 0.02625 and the top (63 + 2253) / 2400 =
    // 0.965.
    engine.step();
    EXPECT_FLOAT_EQ(rect->anchorMin.x, c.anchorMin.x);
    EXPECT_FLOAT_EQ(rect->anchorMin.y, c.anchorMin.y);
    EXPECT_FLOAT_EQ(rect->anchorMax.x, c.anchorMax.x);
    EXPECT_FLOAT_EQ(rect->anchorMax.y, c.anchorMax.y);
    EXPECT_EQ(rect->offsetMin.x, 10.0f);  // nothing but the anchors changes
    EXPECT_EQ(rect->offsetMin.y, 20.0f);

    // A later change of the safe area is not followed.
    engine.screen().safeArea = {0.0f, 0.0f, 1.0f, 1.0f};
    // Were it followed, a flagged top would drop to 1 / height, close to zero.
    engine.step();
    EXPECT_FLOAT_EQ(rect->anchorMax.y, c.anchorMax.y);
}

TEST(SafeAreaAdjuster, OnAWideScreenTheEdgesAreTheColumnsWhereTheSafeAreaLiesBeyond) {
    engine::HeadlessBackend backend;
    engine::HeadlessPlatform platform("");
    engine::Engine engine(backend, platform);
    // A landscape phone, its notch on the left: the 9:16 column in the middle is clear of it
    // at the sides, but not of the bar along the bottom.
    engine.screen().resize(2400, 1080);
    engine.screen().safeArea = {120.0f, 54.0f, 2280.0f, 1026.0f};
    engine::GameObject& canvas = engine.scene().createObject("Canvas");
    // Limits the canvas to 1080 * 9 / 16 = 607.5 pixels, centred from x = 896.25 to 1503.75. The
    // safe area spans 120 to 2400, so the side anchors stay at 0 and 1.
    canvas.addComponent<engine::Canvas>()->maxAspect = 9.0f / 16.0f;
    engine::GameObject& panel = engine.scene().createObject("Panel", &canvas);
    engine::RectTransform* rect = panel.addComponent<engine::RectTransform>();
    SafeAreaAdjuster* adjuster = panel.addComponent<SafeAreaAdjuster>();
    adjuster->left = adjuster->right = adjuster->top = adjuster->bottom = true;
    engine.step();
    EXPECT_FLOAT_EQ(rect->anchorMin.x, 0.0f);
    EXPECT_FLOAT_EQ(rect->anchorMax.x, 1.0f);
    // The bar takes 54 of 1080 pixels; the safe area reaches the top, as 54 + 1026 = 1080.
    EXPECT_FLOAT_EQ(rect->anchorMin.y, 0.05f);
    EXPECT_FLOAT_EQ(rect->anchorMax.y, 1.0f);
    const engine::Rect r = engine.ui().rectOf(panel);
    EXPECT_FLOAT_EQ(r.width, 1080.0f * 9.0f / 16.0f);
    EXPECT_FLOAT_EQ(r.x, 0.5f * (2400.0f - r.width));
}

// Shows its object from inside the frame step, as the game controller shows a panel.
class ShowOnFrame : public engine::Component {
public:
    // Has to be set before the countdown ends, since it is used without a check.
    engine::GameObject* target = nullptr;
    int atFrame = 0;
    void onFrame() override {
        // Counts down before comparing, so a start value of 3 shows the target in the third step.
        // Below zero it does nothing more.
        if (--atFrame == 0) target->setActive(true);
    }
};

TEST(SafeAreaAdjuster, AHiddenPanelIsAdjustedWhenFirstShownToTheSafeAreaOfThatMoment) {
    engine::HeadlessBackend backend;
    engine::HeadlessPlatform platform("");
    engine::Engine engine(backend, platform);
    engine.screen().resize(1080, 2400);
    engine.screen().safeArea = {0, 63, 1080, 2253};
    engine::GameObject& canvas = engine.scene().createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    // Hides the panel before any step has run, so its adjuster has had no frame to act in. The
    // returned pointer belongs to the panel and serves to read the anchors.
    auto hiddenPanel = [&](const char* name) {
        engine::GameObject& panel = engine.scene().createObject(name, &canvas);
        engine::RectTransform* rect = panel.addComponent<engine::RectTransform>();
        panel.addComponent<SafeAreaAdjuster>()->top = true;
        panel.setActive(false);
        return rect;
    };
    engine::RectTransform* shownBetweenFrames = hiddenPanel("Between");
    engine::RectTransform* shownInAFrame = hiddenPanel("Inside");
    ShowOnFrame* shower = engine.scene().createObject("Shower").addComponent<ShowOnFrame>();
    shower->target = engine.scene().find("Inside");
    shower->atFrame = 3;

    engine.step();
    EXPECT_FLOAT_EQ(shownBetweenFrames->anchorMax.y, 1.0f) << "not adjusted while hidden";
    // The safe area known by then counts: a browser reports it only after the page is laid out.
    engine.screen().safeArea = {0, 0, 1080, 2160};
    engine.scene().find("Between")->setActive(true);
    engine.step();
    // 2160 / 2400 = 0.9, from the new safe area; the one set at the beginning would have given
    // 0.965.
    EXPECT_FLOAT_EQ(shownBetweenFrames->anchorMax.y, 0.9f);
    EXPECT_FLOAT_EQ(shownInAFrame->anchorMax.y, 1.0f);
    engine.step();  // shown by a component in its frame: adjusted at once, before the frame is drawn
    EXPECT_FLOAT_EQ(shownInAFrame->anchorMax.y, 0.9f);

    // Once only: hidden and shown again, it keeps what it was given.
    engine.screen().safeArea = {0, 0, 1080, 1200};
    // The step between hiding and showing gives the engine a whole frame with the panel hidden.
    // Adjusted a second time, the top would come to 1200 / 2400 = 0.5.
    engine.scene().find("Between")->setActive(false);
    engine.step();
    engine.scene().find("Between")->setActive(true);
    engine.step();
    EXPECT_FLOAT_EQ(shownBetweenFrames->anchorMax.y, 0.9f);
}

INSTANTIATE_TEST_SUITE_P(
    SafeAreaAdjuster, SafeAreaCases,
    ::testing::Values(
        Case{"cut-outs top and bottom", 1080, 2400, {0, 63, 1080, 2253}, false, false, true, true, {0, 0.02625f}, {1, 0.965f}},
        Case{"no cut-outs, all flags", 1080, 2400, {0, 0, 1080, 2400}, true, true, true, true, {0, 0}, {1, 1}},
        Case{"cut-outs, no flags", 1080, 2400, {0, 63, 1080, 2253}, false, false, false, false, {0, 0}, {1, 1}},
        Case{"only the top flag", 1080, 2400, {0, 63, 1080, 2253}, false, false, true, false, {0, 0}, {1, 0.965f}},
        Case{"side cut-outs", 2000, 1000, {100, 0, 1700, 1000}, true, true, false, false, {0.05f, 0}, {0.9f, 1}}));

}  // namespace

namespace {

using GamePanels = PanelFixture;

TEST_F(GamePanels, EachPanelTakesTheSafeAreaOfItsFirstShowing) {
    startOnScreen(1080, 2400, {0, 63, 1080, 2253});
    // Fetched after startOnScreen(), which destroys the earlier host and the scene in it.
    engine::RectTransform* menu = element("MainMenuPanel").getComponent<engine::RectTransform>();
    engine::RectTransform* settings = element("SettingsPanel").getComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(menu->anchorMax.y, 0.965f) << "shown at start-up";
    EXPECT_FLOAT_EQ(settings->anchorMax.y, 1.0f) << "not shown yet";
    // The settings panel has yet to be shown, so it takes this area: 120 / 2400 = 0.05 and (120 +
    // 2160) / 2400 = 0.95. The menu has had its showing and keeps 0.965.
    engine().screen().safeArea = {0, 120, 1080, 2160};
    tap("MainMenuPanelScript/pushSettingsButton");
    EXPECT_FLOAT_EQ(settings->anchorMin.y, 0.05f);
    EXPECT_FLOAT_EQ(settings->anchorMax.y, 0.95f);
    EXPECT_FLOAT_EQ(menu->anchorMax.y, 0.965f);
}

}  // namespace
