#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "PanelFixture.h"
#include "TextMeasure.h"
#include "engine/Painter.h"
#include "engine/Ui.h"
#include "game/GameScene.h"
#include "game/Global.h"
#include "game/Object/BlockClass.h"
#include "game/Scenes/MyStagesPanelScript.h"
#include "game/Scenes/UiLayout.h"

using State = GC::GameState;

namespace {

struct ScreenCase {
    int width, height;
    engine::Rect safe;
    float dpi = 400.0f;
    // Room above the field for the level line on a row of its own under the buttons.
    bool levelRow = false;
};

// Letters at least this tall, in CSS pixels (a 160th of an inch), whatever the phone.
constexpr float LEAST_CAP_HEIGHT_DP = 12.0f;

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScreenCase; without it a failing case would be printed as raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

// The comparisons are strict, so rectangles that merely share an edge, such as 0 to 10 and 10 to
// 20, do not overlap.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    // A hundredth of a pixel absorbs float rounding for elements that sit right on the border.
    const float slack = 0.01f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

// Which state shows each panel.
const std::pair<const char*, State> PANEL_STATES[] = {
    {"MainMenuPanelScript", State::MAIN_MENU},
    {"SettingsPanelScript", State::SETTINGS},
    {"SelectDifficultyPanelScript", State::SELECT_DIFFICULTY},
    {"SelectLayoutPanelScript", State::SELECT_LAYOUT},
    {"SelectLevelPanelScript", State::SELECT_LEVEL},
    {"PlayPanelScript", State::PLAY_____TOUCH_WAIT},
    {"PausePanelScript", State::PAUSE},
    {"GetItemPanelScript", State::GET_ITEM_____ITEM_SELECT},
    {"ClearPanelScript", State::CLEAR_____SHOW_MENU},
    {"GameOverPanelScript", State::GAME_OVER_____SHOW_MENU},
    {"MyStagesPanelScript", State::MY_STAGES},
    {"StageEditorPanelScript", State::STAGE_EDITOR},
};

// Screen pixels of a button 7 mm high, the least a thumb can aim at.
float thumbPixels(const engine::Screen& screen) { return 7.0f / 25.4f * screen.dpi; }

class LayoutFixture : public PanelFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // The cells of the block field in screen pixels, from the top wall down to the last row.
    engine::Rect fieldCells() {
        const engine::Vec2 topLeft = engine().mainCamera().worldToScreen({-Global::m_LimitX, Global::m_LimitY});
        const engine::Vec2 bottomRight = engine().mainCamera().worldToScreen(
            {Global::m_LimitX, Global::m_LimitY - 0.5f * static_cast<float>(BlockClass::g_BLOCK_NUM_Y)});
        return {topLeft.x, bottomRight.y, bottomRight.x - topLeft.x, topLeft.y - bottomRight.y};
    }

    // Every element the play screen can show, all at once (the later buttons, the ball count
    // and the hint before a launch included), keeps off the cells of the field in both sizes
    // of field. A button is thumb-sized first: only where the room above the field is less
    // than that (a 9:16 screen with a 60 px cut-out leaves 105 px) may it reach over the top
    // row, by no more than its shortfall and a margin.
    void checkPlayScreenOffTheField() {
        const engine::Rect safe = GetParam().safe;
        const engine::Screen& screen = engine().screen();
        for (const char* layout : {"NORMAL", "MORE_BRICKS"}) {
            script(std::string("push GC mySetGameMode ") + layout + " NORMAL\npush GC loadStage 0");
            enter(State::PLAY_____START);
            frames(1);
            ASSERT_EQ(gc().m_CurrentGameState, State::PLAY_____TOUCH_WAIT);
            for (const auto& o : engine().scene().objects()) {
                if (o->name().rfind("PlayPanelScript/", 0) == 0) o->setActive(true);
            }
            ASSERT_TRUE(visible("FeedbackPanelScript/m_LaunchHintText"));
            const engine::Rect cells = fieldCells();
            const float safeTop = safe.y + safe.height;
            const float room = safeTop - (cells.y + cells.height);
            const float thumb = thumbPixels(screen);
            const float lowestButtonBottom =
                room >= thumb ? cells.y + cells.height : safeTop - thumb - 0.01f * static_cast<float>(screen.width);
            for (const auto& o : engine().scene().objects()) {
                if (o->name().find('/') == std::string::npos || !o->activeInHierarchy()) continue;
                const engine::Rect r = rectOf(*o);
                if (!overlap(r, cells)) continue;
                const bool button = o->getComponent<engine::Button>() != nullptr;
                EXPECT_TRUE(button && r.y >= lowestButtonBottom)
                    << layout << ": " << o->name() << " covers the field's cells from " << r.y << " to "
                    << r.y + r.height << " px, the field's top at " << cells.y + cells.height << " px";
            }
        }
    }

    engine::Rect rectOf(const engine::GameObject& o) { return engine().ui().rectOf(o); }
};

class UiLayout : public LayoutFixture {
protected:
    void SetUp() override {
        const ScreenCase& c = GetParam();
        startOnScreen(c.width, c.height, c.safe, c.dpi);
        script("push GC mySetGameMode NORMAL NORMAL\npush GC loadStage 0");
    }

    void TearDown() override {
        const ScreenCase& c = GetParam();
        if (m_LeastCapName.empty()) return;
        std::printf("%dx%d: the smallest letters are %.1f dp high (%s)\n", c.width, c.height, m_LeastCap,
                    m_LeastCapName.c_str());
    }

    // Going by activeInHierarchy leaves out an active element under a hidden parent. The list is a
    // snapshot of pointers the scene owns, so it has to be taken again after a change of state.
    std::vector<engine::GameObject*> visibleElements(bool buttonsOnly) {
        std::vector<engine::GameObject*> found;
        for (const auto& o : engine().scene().objects()) {
            if (o->name().find('/') == std::string::npos || !o->activeInHierarchy()) continue;
            if (buttonsOnly && o->getComponent<engine::Button>() == nullptr) continue;
            found.push_back(o.get());
        }
        return found;
    }

    // Every shown element inside the safe area; every shown button thumb-sized and apart from
    // the others.
    void checkShown(const std::string& where) {
        const engine::Rect safe = GetParam().safe;
        for (engine::GameObject* o : visibleElements(false)) {
            EXPECT_TRUE(inside(rectOf(*o), safe)) << where << ": " << o->name() << " leaves the safe area";
        }
        const float minHeight = thumbPixels(engine().screen());
        const std::vector<engine::GameObject*> buttons = visibleElements(true);
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_GE(rectOf(*buttons[i]).height, minHeight) << where << ": " << buttons[i]->name();
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                EXPECT_FALSE(overlap(rectOf(*buttons[i]), rectOf(*buttons[j])))
                    << where << ": " << buttons[i]->name() << " overlaps " << buttons[j]->name();
            }
        }
    }

    // One dp is one pixel at 160 dpi, so 300 dp are 900 pixels at 480 dpi.
    float dpToPixels(float dp) { return dp * engine().screen().dpi / 160.0f; }

    // What a text is drawn on: its own picture or button, else the nearest one it is placed in.
    static const engine::GameObject* cardOf(const engine::GameObject& o) {
        for (const engine::GameObject* at = &o; at != nullptr; at = at->parent()) {
            if (at->getComponent<engine::Button>() != nullptr) return at;
            if (at->getComponent<engine::Image>() != nullptr) return at;
        }
        return nullptr;
    }

    static bool showsAPicture(const engine::GameObject& button) {
        for (const engine::GameObject* child : button.children()) {
            if (child->activeSelf() && child->getComponent<engine::Image>() != nullptr) return true;
        }
        return false;
    }

    // Every shown text at least LEAST_CAP_HEIGHT_DP high once shrunk to fit, and a letter's
    // height clear of each edge of the card or button it is on.
    void checkTexts(const std::string& where) {
        for (engine::GameObject* o : visibleElements(false)) {
            const engine::Text* text = o->getComponent<engine::Text>();
            if (text == nullptr || text->text.empty()) continue;
            // A word drawn in no colour is a button's label kept for scripts: the button must
            // show a picture instead.
            if (text->color.a <= 0.0f) {
                EXPECT_TRUE(o->getComponent<engine::Button>() != nullptr && showsAPicture(*o))
                    << where << ": " << o->name() << " hides \"" << text->text << "\" and shows nothing for it";
                continue;
            }
            const engine::Rect rect = rectOf(*o);
            const float pixelSize = text->fontSize * engine().ui().scaleOf(*o);
            const int rim = text->outline.a > 0.0f ? engine::Painter::outlinePixels(pixelSize) : 0;
            const TextMeasure::Result m =
                TextMeasure::measure(text->text, pixelSize, rim, {rect.x, rect.y, rect.width, rect.height});
            const float capDp = m.capHeight / dpToPixels(1.0f);
            if (capDp < m_LeastCap) {
                m_LeastCap = capDp;
                m_LeastCapName = o->name();
            }
            EXPECT_GE(capDp, LEAST_CAP_HEIGHT_DP) << where << ": " << o->name() << " \"" << text->text << "\"";
            const engine::GameObject* card = cardOf(*o);
            if (card == nullptr) continue;
            const engine::Rect c = rectOf(*card);
            const TextMeasure::Box& ink = m.ink;
            const float least = m.capHeight - 0.5f;
            const float gaps[] = {ink.x - c.x, c.x + c.width - (ink.x + ink.width), ink.y - c.y,
                                  c.y + c.height - (ink.y + ink.height)};
            EXPECT_GE(*std::min_element(std::begin(gaps), std::end(gaps)), least)
                << where << ": \"" << text->text << "\" of " << o->name() << " comes within a letter of the edge of "
                << card->name() << " (left, right, bottom, top: " << gaps[0] << ", " << gaps[1] << ", " << gaps[2]
                << ", " << gaps[3] << "; a letter " << m.capHeight << ")";
        }
    }

    float m_LeastCap = 1e9f;
    std::string m_LeastCapName;
};

TEST_P(UiLayout, EveryStateShowsUsableButtons) {
    for (int s = 0; s < GC::GAME_STATE_COUNT; ++s) {
        enter(static_cast<State>(s));
        checkShown("state " + std::to_string(s));
        checkTexts("state " + std::to_string(s));
    }
}

TEST_P(UiLayout, EveryPanelWithAllItsElementsUp) {
    for (const auto& [panelClass, state] : PANEL_STATES) {
        enter(state);
        const std::string prefix = std::string(panelClass) + "/";
        for (const auto& o : engine().scene().objects()) {
            if (o->name().rfind(prefix, 0) == 0) o->setActive(true);
        }
        // The stage list shows no more rows than end above its paging row on this screen.
        for (int row = gc().m_MyStagesPanel->rowsAPage(); row < MyStagesPanelScript::ROWS; ++row) {
            element("MyStagesPanelScript/m_Row" + std::to_string(row) + "Button").setActive(false);
        }
        checkShown(panelClass);
        checkTexts(panelClass);
    }
}

// The main menu's column of buttons over the links, from SETTINGS up, is a stack without a
// hole, with CONTINUE (at its top) and without it: no button stands alone over the block band.
TEST_P(UiLayout, TheMainMenuStacksItsButtonsWithAndWithoutContinue) {
    constexpr float LARGEST_GAP = 30.0f;  // reference pixels between two buttons of the stack
    for (bool continueShown : {false, true}) {
        const std::string where = continueShown ? "with CONTINUE" : "without CONTINUE";
        enter(State::MAIN_MENU);
        element("MainMenuPanelScript/m_ContinueButton").setActive(continueShown);
        checkShown(where);
        checkTexts(where);
        const engine::Rect panel = rectOf(element("MainMenuPanel"));
        std::vector<engine::GameObject*> column;
        for (engine::GameObject* o : visibleElements(true)) {
            if (rectOf(*o).width > 0.5f * panel.width) column.push_back(o);
        }
        std::sort(column.begin(), column.end(), [&](auto* a, auto* b) { return rectOf(*a).y < rectOf(*b).y; });
        ASSERT_EQ(column.size(), continueShown ? 5u : 4u) << where;
        EXPECT_EQ(column.back()->name(), continueShown ? "MainMenuPanelScript/m_ContinueButton"
                                                       : "MainMenuPanelScript/pushMyStagesButton")
            << where;
        for (size_t i = 1; i < column.size(); ++i) {
            const engine::Rect below = rectOf(*column[i - 1]);
            const float gap = (rectOf(*column[i]).y - (below.y + below.height)) / engine().ui().scaleOf(*column[i]);
            EXPECT_LE(gap, LARGEST_GAP) << where << ": " << column[i]->name() << " stands " << gap
                                        << " reference pixels over " << column[i - 1]->name();
        }
    }
}

// The play band's texts at their longest: the lives at their most, the most balls the field
// holds, and the last stage of each set whose line there is room for: between the buttons
// that of the three sets of the smaller field, and, where the line has a row of its own under
// the buttons, also the longest of all, the more-bricks one.
TEST_P(UiLayout, ThePlayBandReadsAtItsLongestTexts) {
    struct Set {
        const char* layout;
        const char* counter;
        const char* line;
    };
    std::vector<Set> sets = {{"NORMAL", "Normal", "NORMAL"}, {"HARD", "Hard", "HARD"}, {"EASY", "Easy", "EASY"}};
    if (GetParam().levelRow) sets.push_back({"MORE_BRICKS", "MoreBricks", "MORE BRICKS"});
    for (const auto& [layout, counter, line] : sets) {
        script(std::string("push GC mySetGameMode ") + layout + " NORMAL\nset Global.stageNum_" + counter +
               "_Normal 107\npush GC loadStage 107");
        enter(State::PLAY_____START);
        frames(1);
        ASSERT_EQ(text("PlayPanelScript/m_LevelText"), std::string(line) + " \xC2\xB7 LEVEL 108");
        for (const auto& o : engine().scene().objects()) {
            if (o->name().rfind("PlayPanelScript/", 0) == 0) o->setActive(true);
        }
        element("PlayPanelScript/m_LifeNumText").getComponent<engine::Text>()->text = "50";
        element("PlayPanelScript/m_BallCountText").getComponent<engine::Text>()->text = "1800 BALLS";
        checkTexts(layout);
    }
}

TEST_P(UiLayout, LevelControlsStayBelowTheStagePreview) {
    for (const char* layout : {"NORMAL", "MORE_BRICKS"}) {
        script(std::string("push GC mySetGameMode ") + layout + " NORMAL");
        enter(State::SELECT_LEVEL);
        // Rows are half a unit high and hang down from m_LimitY, so 50 rows end 25 units below it.
        // The value is taken inside the loop because the number of rows goes with the layout.
        const float fieldBottom = Global::m_LimitY - 0.5f * static_cast<float>(BlockClass::g_BLOCK_NUM_Y);
        const float fieldBottomPixel = engine().mainCamera().worldToScreen({0.0f, fieldBottom}).y;
        for (engine::GameObject* o : visibleElements(false)) {
            const engine::Rect r = rectOf(*o);
            EXPECT_LE(r.y + r.height, fieldBottomPixel) << layout << ": " << o->name() << " covers the preview";
        }
    }
}

TEST_P(UiLayout, PlayPanelKeepsAboveTheRacketsTouchArea) {
    enter(State::PLAY_____START);
    // Put up by hand, so the button is measured whether or not this state shows it.
    element("PlayPanelScript/m_GetItemButton").setActive(true);
    const float limit = engine().mainCamera().worldToScreen({0.0f, GameScene::TOUCH_LIMIT_Y}).y;
    const engine::Rect safe = GetParam().safe;
    for (engine::GameObject* o : visibleElements(false)) {
        const engine::Rect r = rectOf(*o);
        EXPECT_GE(r.y, limit) << o->name();
        // A band at the top, no deeper than a thumb-sized button and its margin.
        EXPECT_GE(r.y, safe.y + safe.height - 0.2f * static_cast<float>(engine().screen().width)) << o->name();
    }
}

TEST_P(UiLayout, ButtonsKeepClearOfTheBanners) {
    const engine::Screen& screen = engine().screen();
    const float w = dpToPixels(300.0f);
    const float h = dpToPixels(250.0f);
    // Centred on the whole screen, not on the safe area: at 480 dpi on 1080 x 2400 it is 900 x 750
    // pixels with its corner at (90, 825).
    const engine::Rect central{0.5f * (static_cast<float>(screen.width) - w),
                               0.5f * (static_cast<float>(screen.height) - h), w, h};
    for (State s : {State::CLEAR_____RECTANGLE_AD_SHOW_WITH_CLOSE_BUTTON,
                    State::GAME_OVER_____RECTANGLE_AD_SHOW_WITH_CLOSE_BUTTON}) {
        enter(s);
        for (engine::GameObject* o : visibleElements(true)) {
            EXPECT_FALSE(overlap(rectOf(*o), central)) << o->name() << " under the central banner";
        }
    }
    // The bottom banner is at most 90 dp high.
    const float bannerTop = screen.safeArea.y + dpToPixels(90.0f);
    // Here the lower edge of a button is enough to compare, because the banner is taken to reach
    // from the bottom of the safe area up to bannerTop, 270 pixels at 480 dpi.
    for (State s : {State::PAUSE, State::CLEAR_____SHOW_MENU, State::GAME_OVER_____SHOW_MENU}) {
        enter(s);
        for (engine::GameObject* o : visibleElements(true)) {
            EXPECT_GE(rectOf(*o).y, bannerTop) << o->name() << " under the bottom banner";
        }
    }
}

TEST_P(UiLayout, ThePlayScreenLeavesTheFieldsCellsInSight) { checkPlayScreenOffTheField(); }

float saturation(UiColour c) {
    const float high = std::max({c.r, c.g, c.b});
    const float low = std::min({c.r, c.g, c.b});
    return high > 0.0f ? (high - low) / high : 0.0f;
}

std::string panelOf(const UiElementLayout& e) {
    const std::string name = e.name;
    return name.substr(0, name.find('/'));
}

// On a panel with a button that moves play on, that button is the largest and the most
// saturated, and the links out of the game have the smallest labels.
TEST(UiButtonRanks, PlayLeadsAndLinksStayBehind) {
    for (const UiElementLayout& lead : uiElementLayouts()) {
        if (lead.kind != UiKind::BUTTON || lead.rank != UiButtonRank::PRIMARY) continue;
        float largest = 0.0f;
        for (const UiElementLayout& e : uiElementLayouts()) {
            if (e.kind == UiKind::BUTTON && panelOf(e) == panelOf(lead)) largest = std::max(largest, e.width * e.height);
        }
        for (const UiElementLayout& other : uiElementLayouts()) {
            if (other.kind != UiKind::BUTTON || panelOf(other) != panelOf(lead) || other.rank == UiButtonRank::PRIMARY) {
                continue;
            }
            EXPECT_GT(saturation(uiFaceOf(lead)), saturation(uiFaceOf(other))) << lead.name << " and " << other.name;
            EXPECT_LT(other.width * other.height, largest) << other.name << " as large as the lead of its panel";
        }
    }
    for (const UiElementLayout& link : uiElementLayouts()) {
        if (link.kind != UiKind::BUTTON || link.rank != UiButtonRank::LINK) continue;
        for (const UiElementLayout& other : uiElementLayouts()) {
            if (other.kind != UiKind::BUTTON || panelOf(other) != panelOf(link) || other.text == nullptr) continue;
            if (other.rank == UiButtonRank::LINK) continue;
            EXPECT_LT(link.fontSize, other.fontSize) << link.name << " and " << other.name;
        }
    }
}

// Screens wider than the layout is made for: landscape windows, and the page's 3:4 column in
// a landscape browser. The interface keeps to the portrait column of the field.
class UiLayoutWide : public LayoutFixture {};

// The suite has no SetUp of its own, so the test starts the game itself before it runs any script.
TEST_P(UiLayoutWide, TheInterfaceStaysInsideTheFieldsColumn) {
    const ScreenCase& c = GetParam();
    startOnScreen(c.width, c.height, c.safe);
    for (const char* layout : {"NORMAL", "MORE_BRICKS"}) {
        script(std::string("push GC mySetGameMode ") + layout + " NORMAL\npush GC loadStage 0");
        for (int s = 0; s < GC::GAME_STATE_COUNT; ++s) {
            enter(static_cast<State>(s));
            // Blocks are half a unit wide and the field is centred on x = 0, so half its width is
            // a quarter of the column count: 45 columns reach 11.25 units to either side.
            const float half = 0.25f * static_cast<float>(BlockClass::g_BLOCK_NUM_X);
            const float left = engine().mainCamera().worldToScreen({-half, 0.0f}).x;
            const float right = engine().mainCamera().worldToScreen({half, 0.0f}).x;
            for (const auto& o : engine().scene().objects()) {
                if (o->name().find('/') == std::string::npos || !o->activeInHierarchy()) continue;
                const engine::Rect r = engine().ui().rectOf(*o);
                // Half a pixel of tolerance on both sides, for rounding between world and screen.
                EXPECT_GE(r.x, left - 0.5f) << layout << ", state " << s << ": " << o->name();
                EXPECT_LE(r.x + r.width, right + 0.5f) << layout << ", state " << s << ": " << o->name();
            }
        }
    }
    // The column is a 9:16 phone's screen: the same proportions as on one.
    const engine::GameObject& play = element("MainMenuPanelScript/pushSelectDifficultyButton");
    // The button is 840 wide in a layout 1080 wide, and the column is 9/16 of the height: at a
    // height of 1080 the column is 607.5 pixels and the button 472.5.
    EXPECT_NEAR(engine().ui().rectOf(play).width, 840.0f / 1080.0f * (9.0f / 16.0f) * static_cast<float>(c.height), 0.5f);
}

TEST_P(UiLayoutWide, ThePlayScreenLeavesTheFieldsCellsInSight) {
    const ScreenCase& c = GetParam();
    startOnScreen(c.width, c.height, c.safe);
    checkPlayScreenOffTheField();
}

INSTANTIATE_TEST_SUITE_P(Wide, UiLayoutWide,
                         ::testing::Values(ScreenCase{1920, 1080, {0, 0, 1920, 1080}},
                                           ScreenCase{2400, 1080, {120, 0, 2160, 1080}},
                                           ScreenCase{1200, 1600, {0, 0, 1200, 1600}},
                                           ScreenCase{1080, 1620, {0, 0, 1080, 1620}}));

INSTANTIATE_TEST_SUITE_P(Phones, UiLayout,
                         ::testing::Values(ScreenCase{1080, 2400, {0, 63, 1080, 2253}, 400.0f, true},
                                           ScreenCase{1080, 1920, {0, 0, 1080, 1860}},
                                           ScreenCase{1440, 3200, {0, 0, 1440, 3080}, 400.0f, true},
                                           ScreenCase{1080, 2520, {0, 0, 1080, 2400}, 400.0f, true},
                                           // 412 by 915 CSS pixels at a pixel ratio of 2.625.
                                           ScreenCase{1082, 2402, {0, 63, 1082, 2276}, 420.0f, true}));

}  // namespace
