// The main menu's one tap into play against the taps through the difficulty, stage-set and
// level panels it stands for: the same mode, stage and field, and every panel left alike.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PanelFixture.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "game/Global.h"
#include "game/Object/BallClass.h"
#include "game/Object/BlockClass.h"
#include "game/Object/ItemClass.h"
#include "game/Object/RacketClass.h"
#include "game/Scenes/SelectDifficultyPanelScript.h"
#include "game/Scenes/SelectLayoutPanelScript.h"
#include "game/Scenes/SelectLevelPanelScript.h"

using State = GC::GameState;
using DifficultyArrow = SelectDifficultyPanelScript::LastPlayedArrowPos;
using LayoutArrow = SelectLayoutPanelScript::LastPlayedArrowPos;

namespace {

struct Case {
    const char* what;
    DifficultyArrow difficulty;
    LayoutArrow layout;
    // Both count from 0, while the label counts from 1: stage 2 reads "LEVEL 3" and stage 107
    // reads "LEVEL 108". In each case stage is no higher than highestOpen.
    int stage, highestOpen;
    // The buttons a player taps for that choice, and what the quick play says it starts.
    const char* difficultyButton;
    // The bare end of the element's name. The test puts the panel's name in front, so
    // "pushNormalButton" can stand for one button on the difficulty panel and another on the
    // layout panel.
    const char* layoutButton;
    // The bytes C2 B7 in the labels are the middle dot in UTF-8. They are compared byte for byte
    // with what the menu shows.
    const char* label;
    const char* note;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing case would be printed as raw bytes instead of by its description.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// The stages cover both ends, 0 and 107, and two between. In three cases the stage is also the
// highest open one; in the second, stage 2 lies below an open 5, so the two numbers can't be mixed
// up unnoticed.
const Case CASES[] = {
    {"a first start", DifficultyArrow::CLASSIC, LayoutArrow::NORMAL, 0, 0, "pushNormalButton", "pushNormalButton",
     "PLAY NORMAL \xC2\xB7 LEVEL 1", "DIFFICULTY: NORMAL"},
    {"hard, very easy, at stage 3", DifficultyArrow::VERY_EASY, LayoutArrow::HARD, 2, 5, "pushVeryEasyButton",
     "pushHardButton", "PLAY HARD \xC2\xB7 LEVEL 3", "DIFFICULTY: VERY EASY"},
    // The fine grid: every size and speed of the set must be in place before its stage loads.
    {"more bricks, extremely easy", DifficultyArrow::EXTREMELY_EASY, LayoutArrow::MORE_BRICKS, 40, 40,
     "pushExtremelyEasyButton", "pushMoreBricksButton", "PLAY MORE BRICKS \xC2\xB7 LEVEL 41",
     "DIFFICULTY: EXTREMELY EASY"},
    {"the last stage of easy", DifficultyArrow::CLASSIC, LayoutArrow::EASY, 107, 107, "pushNormalButton",
     "pushEasyButton", "PLAY EASY \xC2\xB7 LEVEL 108", "DIFFICULTY: NORMAL"},
};

// The panel's arrow and the game's layout are separate enums, so they are matched by name and not
// cast. The arrow NORMAL goes through the default.
GC::Layout layoutOf(LayoutArrow arrow) {
    switch (arrow) {
        case LayoutArrow::MORE_BRICKS: return GC::Layout::MORE_BRICKS;
        case LayoutArrow::HARD: return GC::Layout::HARD;
        case LayoutArrow::EASY: return GC::Layout::EASY;
        default: return GC::Layout::NORMAL;
    }
}

// The names are not the same on both sides: the arrow VERY_EASY is the difficulty EASY, and
// CLASSIC goes through the default to NORMAL. Matching the words alone would pick the wrong
// progress slot.
GC::Difficulty difficultyOf(DifficultyArrow arrow) {
    switch (arrow) {
        case DifficultyArrow::VERY_EASY: return GC::Difficulty::EASY;
        case DifficultyArrow::EXTREMELY_EASY: return GC::Difficulty::EXTREMELY_EASY;
        default: return GC::Difficulty::NORMAL;
    }
}

using Fields = std::vector<std::pair<std::string, double>>;

// Both tests begin from startAtTheCase(). The comparing test calls it once for each route and
// takes a fields() snapshot at the end of each, so the two routes differ in nothing but the taps.
class QuickPlay : public PanelFixture, public ::testing::WithParamInterface<Case> {
protected:
    // A fresh game where the player last chose the case's difficulty and set, with some
    // progress in every mode so that a wrong slot shows.
    void startAtTheCase() {
        // This comes first because it makes a new game: arrows and slots set before it would
        // belong to the old one. Called a second time within a test, it also drops what the first
        // route left behind.
        startOnScreen(1080, 2400, {0, 63, 1080, 2253});
        const Case& c = GetParam();
        // The twelve modes get different numbers: l = 2, d = 1 holds stage 6 and highest open 26.
        // The case's own slot is overwritten after the loop, and the highestOpen values used (0,
        // 5, 40, 107) all lie outside the filler's 20 to 31, so a read from another slot gives
        // another number.
        for (int l = 0; l < 4; ++l) {
            for (int d = 0; d < 3; ++d) {
                *GC::stageNumSlot(static_cast<GC::Layout>(l), static_cast<GC::Difficulty>(d)) = l + 4 * d;
                *GC::couldPlayStageNumSlot(static_cast<GC::Layout>(l), static_cast<GC::Difficulty>(d)) = 20 + l + 4 * d;
            }
        }
        *GC::stageNumSlot(layoutOf(c.layout), difficultyOf(c.difficulty)) = c.stage;
        *GC::couldPlayStageNumSlot(layoutOf(c.layout), difficultyOf(c.difficulty)) = c.highestOpen;
        gc().m_SelectDifficultyPanel->m_LastPlayedArrowPos = c.difficulty;
        gc().m_SelectLayoutPanel->m_LastPlayedArrowPos = c.layout;
        // Entered last, so that whatever the menu reads on entry is already the case's choice and
        // progress.
        enter(State::MAIN_MENU);
    }

    // Everything a tap through the panels leaves behind.
    Fields fields() {
        // The values are copied out as doubles, so a snapshot outlives the game it was taken from.
        // A double holds a 32-bit int or a float exactly, which lets the test compare with plain
        // equality. The entries are added in a fixed order, because the snapshots are matched by
        // index and the name serves only the failure message.
        const GC& g = gc();
        Fields f = {
            {"GC.m_CurrentGameState", static_cast<double>(g.m_CurrentGameState)},
            {"GC.m_PreviousGameState", static_cast<double>(g.m_PreviousGameState)},
            {"GC.m_Layout", static_cast<double>(g.m_Layout)},
            {"GC.m_DifficultyStatus", static_cast<double>(g.m_DifficultyStatus)},
            {"BlockClass.g_BLOCK_NUM_X", BlockClass::g_BLOCK_NUM_X},
            {"BlockClass.g_BLOCK_NUM_Y", BlockClass::g_BLOCK_NUM_Y},
            {"BallClass.g_BALL_SPEED_DEFAULT", BallClass::g_BALL_SPEED_DEFAULT},
            {"BallClass.ballSpeed", BallClass::ballSpeed},
            {"BallClass.g_BALL_NUM_MAX", BallClass::g_BALL_NUM_MAX},
            {"RacketClass.g_RacketWidth", RacketClass::g_RacketWidth},
            {"RacketClass.g_RacketHeight", RacketClass::g_RacketHeight},
            {"ItemClass.g_ITEM_WIDTH", ItemClass::g_ITEM_WIDTH},
            {"Global.m_LimitX", Global::m_LimitX},
            {"Global.m_LimitY", Global::m_LimitY},
            {"Global.g_RacketPosFromLimitY", Global::g_RacketPosFromLimitY},
            {"Global.lifeNum", Global::lifeNum},
            {"camera size", engine().mainCamera().orthographicSize},
            {"racket x", RacketClass::m_RacketClass->posX},
            {"racket y", RacketClass::m_RacketClass->posY},
        };
        // The quick play shows none of the three panels, yet a later visit to them must find the
        // same state as after the taps. That is why their own members are compared along with the
        // game's.
        const SelectDifficultyPanelScript& d = *g.m_SelectDifficultyPanel;
        f.insert(f.end(), {{"difficulty.m_LastPlayedArrowPos", static_cast<double>(d.m_LastPlayedArrowPos)},
                           {"difficulty.m_ClearedPercentage_Classic", d.m_ClearedPercentage_Classic},
                           {"difficulty.m_ClearedPercentage_VeryEasy", d.m_ClearedPercentage_VeryEasy},
                           {"difficulty.m_ClearedPercentage_ExtremelyEasy", d.m_ClearedPercentage_ExtremelyEasy}});
        const SelectLayoutPanelScript& l = *g.m_SelectLayoutPanel;
        f.insert(f.end(), {{"layout.m_LastPlayedArrowPos", static_cast<double>(l.m_LastPlayedArrowPos)},
                           {"layout.m_Difficulty", static_cast<double>(l.m_Difficulty)},
                           {"layout.m_ClearedNum_MoreBricks", static_cast<double>(l.m_ClearedNum_MoreBricks)},
                           {"layout.m_ClearedNum_Hard", static_cast<double>(l.m_ClearedNum_Hard)},
                           {"layout.m_ClearedNum_Normal", static_cast<double>(l.m_ClearedNum_Normal)},
                           {"layout.m_ClearedNum_Easy", static_cast<double>(l.m_ClearedNum_Easy)}});
        const SelectLevelPanelScript& v = *g.m_SelectLevelPanel;
        f.insert(f.end(), {{"level.m_StageNum", v.m_StageNum}, {"level.m_CouldPlayStageNum", v.m_CouldPlayStageNum}});
        // All twelve modes are read, not just the case's, so a route that writes progress into
        // another mode's slot is caught. This adds 24 entries.
        for (int l = 0; l < 4; ++l) {
            for (int d = 0; d < 3; ++d) {
                const std::string mode = std::to_string(l) + "," + std::to_string(d);
                const auto layout = static_cast<GC::Layout>(l);
                const auto difficulty = static_cast<GC::Difficulty>(d);
                f.push_back({"stageNum " + mode, *GC::stageNumSlot(layout, difficulty)});
                f.push_back({"couldPlayStageNumMax " + mode, *GC::couldPlayStageNumSlot(layout, difficulty)});
            }
        }
        // The field the stage laid out: which cells hold a block, of which colour, where.
        double live = 0.0;
        double layout = 0.0;
        // The loops run over the arrays' full size and not over the set's current g_BLOCK_NUM_X
        // and g_BLOCK_NUM_Y, so a block left alive outside the current grid counts too.
        for (int j = 0; j < BlockClass::BLOCK_NUM_Y_FOR_HAIRETU; ++j) {
            for (int i = 0; i < BlockClass::BLOCK_NUM_X_FOR_HAIRETU; ++i) {
                const BlockClass& b = *BlockClass::m_BlockClass[j][i];
                // A cell without a block may still hold an old colour or position, which must not
                // make two equal fields differ.
                if (b.status == 0) continue;
                live += 1.0;
                // Folds cell, colour and place into one sum. A block of colour 4 at j = 2, i = 3
                // adds (262 + 21 + 4) / 1000 = 0.287 plus the product of its coordinates. Both
                // snapshots add in the same order, so equal fields give exactly the same double,
                // rounding included.
                layout += (j * 131.0 + i * 7.0 + b.color) * 1e-3 + b.posX * b.posY;
            }
        }
        f.push_back({"live blocks", live});
        f.push_back({"block layout", layout});
        return f;
    }
};

// Reads the button before anything is tapped: the label and the note must already follow from the
// two arrows and the stored stage.
TEST_P(QuickPlay, SaysWhereItStarts) {
    startAtTheCase();
    const Case& c = GetParam();
    EXPECT_TRUE(visible("MainMenuPanelScript/m_QuickPlayButton"));
    EXPECT_EQ(text("MainMenuPanelScript/m_QuickPlayText"), c.label);
    EXPECT_EQ(text("MainMenuPanelScript/m_QuickPlayNoteText"), c.note);
}

TEST_P(QuickPlay, LeavesEveryFieldAsTheTapsThroughThePanelsDo) {
    const Case& c = GetParam();
    startAtTheCase();
    // The order is that of the panels: each tap opens the panel that holds the next button, and
    // tap() fails the test on a button that is still hidden.
    tap("MainMenuPanelScript/pushSelectDifficultyButton");
    tap(std::string("SelectDifficultyPanelScript/") + c.difficultyButton);
    tap(std::string("SelectLayoutPanelScript/") + c.layoutButton);
    tap("SelectLevelPanelScript/pushStartButton");
    const Fields tapped = fields();

    // The second route needs the same start as the first. Going on from the first one's end would
    // compare the quick play with its own leftovers.
    startAtTheCase();
    tap("MainMenuPanelScript/m_QuickPlayButton");
    const Fields quick = fields();

    // An assertion and not an expectation, because the loop below indexes both lists by the length
    // of the first.
    ASSERT_EQ(tapped.size(), quick.size());
    for (size_t i = 0; i < tapped.size(); ++i) EXPECT_EQ(quick[i].second, tapped[i].second) << tapped[i].first;
    // Equal snapshots alone would also come from two routes that both stopped early. These two
    // lines pin the end itself: the stage waits for a touch, and it is the case's stage.
    EXPECT_EQ(gc().m_CurrentGameState, State::PLAY_____TOUCH_WAIT);
    EXPECT_EQ(gc().m_SelectLevelPanel->m_StageNum, c.stage);
}

// Runs each of the two tests above once per case, eight runs in all.
INSTANTIATE_TEST_SUITE_P(LastChoices, QuickPlay, ::testing::ValuesIn(CASES));

// Two taps from a first start to a moving ball, where the panels took five.
using QuickPlayFromAFirstStart = PanelFixture;

// The alias gives these tests a suite name of their own on the plain fixture. There is no
// parameter and no seeding here, so the menu offers what a new player gets.
TEST_F(QuickPlayFromAFirstStart, ASecondTapLaunchesTheBall) {
    tap("MainMenuPanelScript/m_QuickPlayButton");
    // The game takes one press or release a frame, so each gets its own frame before the state is
    // read. The touch is given in world coordinates, which keeps it on the same spot of the field
    // whatever the screen's size.
    script("expect GC.m_CurrentGameState == PLAY_____TOUCH_WAIT\n"
           "touch-down-world 0 -15\nframes 1\ntouch-up\nframes 1\n"
           "expect GC.m_CurrentGameState == PLAY_____PLAYING\nexpect count.balls == 1");
}

}  // namespace
