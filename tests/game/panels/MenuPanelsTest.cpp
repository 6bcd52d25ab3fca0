/*
 * Walks the menus by taps and checks the progress numbers, arrows, settings and links they show.
 * Progress lies in static counters, one for each layout and difficulty, holding the highest
 * playable stage from 0. The panels read them when their state is entered, so the tests write
 * first and enter afterwards. A chosen difficulty waits in the layout panel until a layout is
 * chosen too. The two together then pick the counter that the level panel steps within and the
 * slot that starting a stage writes.
 */
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/Ui.h"
#include "game/Global.h"
#include "game/Object/BlockClass.h"
#include "game/Object/ColorPatterns.h"
#include "game/PlayerOptions.h"
#include "game/Scenes/SelectDifficultyPanelScript.h"
#include "game/Scenes/SelectLayoutPanelScript.h"
#include "game/Scenes/SelectLevelPanelScript.h"
#include "game/Scenes/SettingsPanelScript.h"

using State = GC::GameState;
using MenuPanels = PanelFixture;

namespace {
// Normal, very easy, extremely easy: the tests below read these by index.
const char* const PERCENTAGE_TEXTS[] = {"SelectDifficultyPanelScript/m_NormalButtonPercentageText",
                                        "SelectDifficultyPanelScript/m_VeryEasyButtonPercentageText",
                                        "SelectDifficultyPanelScript/m_ExtremelyEasyButtonPercentageText"};
const char* const CLEARED_NUM_TEXTS[] = {"SelectLayoutPanelScript/m_MoreBricksButtonClearedNumText",
                                         "SelectLayoutPanelScript/m_HardButtonClearedNumText",
                                         "SelectLayoutPanelScript/m_NormalButtonClearedNumText",
                                         "SelectLayoutPanelScript/m_EasyButtonClearedNumText"};
}  // namespace

TEST_F(MenuPanels, NoProgressShowsNothingDoneAnywhere) {
    tap("MainMenuPanelScript/pushSelectDifficultyButton");
    for (const char* name : PERCENTAGE_TEXTS) EXPECT_EQ(text(name), "0%") << name;
    for (const char* difficulty : {"pushNormalButton", "pushVeryEasyButton", "pushExtremelyEasyButton"}) {
        // The tap of the round before went on to the layouts, so the difficulty menu is entered
        // again.
        enter(State::SELECT_DIFFICULTY);
        tap(std::string("SelectDifficultyPanelScript/") + difficulty);
        ASSERT_EQ(gc().m_CurrentGameState, State::SELECT_LAYOUT);
        // The counter holds an index from 0 and the text adds one, so a new player sees 1 and not
        // 0.
        for (const char* name : CLEARED_NUM_TEXTS) EXPECT_EQ(text(name), "1/108") << difficulty << " " << name;
    }
}

// Four layouts with a last index of 107 make 4 * 107 = 428 the whole. Fractions are cut off, not
// rounded: 427 gives 99.77 and shows 99, so 100 appears only when everything is open. A larger sum
// stays at 100. The function is static and needs no running game, hence the plain TEST.
TEST(DifficultyPercentage, DividesByFourTimesTheLastStageIndex) {
    struct Case {
        int sum, percentage;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{107, 25}, Case{427, 99}, Case{428, 100}, Case{1000, 100}}) {
        EXPECT_EQ(SelectDifficultyPanelScript::clearedPercentage(c.sum), c.percentage) << c.sum;
    }
}

TEST_F(MenuPanels, EachDifficultyShowsItsOwnFourCounters) {
    Global::couldPlayStageNumMax_Hard_VeryEasy = 107;         // 25% for very easy
    Global::couldPlayStageNumMax_Normal_ExtremelyEasy = 107;  // 427 for extremely easy: 99%
    Global::couldPlayStageNumMax_Easy_ExtremelyEasy = 107;
    Global::couldPlayStageNumMax_Hard_ExtremelyEasy = 106;
    Global::couldPlayStageNumMax_MoreBricks_ExtremelyEasy = 107;
    // 1 of 428 is 0.23, cut to 0%, though the layout menu already shows 2/108 for it below.
    Global::couldPlayStageNumMax_MoreBricks_Normal = 1;
    enter(State::SELECT_DIFFICULTY);
    EXPECT_EQ(text(PERCENTAGE_TEXTS[0]), "0%");
    EXPECT_EQ(text(PERCENTAGE_TEXTS[1]), "25%");
    EXPECT_EQ(text(PERCENTAGE_TEXTS[2]), "99%");
    Global::couldPlayStageNumMax_Hard_ExtremelyEasy = 107;
    // The percentages are worked out on entering, so the raised counter shows only after the menu
    // is entered again: 428 of 428.
    enter(State::SELECT_DIFFICULTY);
    EXPECT_EQ(text(PERCENTAGE_TEXTS[2]), "100%");

    tap("SelectDifficultyPanelScript/pushExtremelyEasyButton");
    EXPECT_EQ(text("SelectLayoutPanelScript/m_HardButtonClearedNumText"), "108/108");
    EXPECT_EQ(text("SelectLayoutPanelScript/m_MoreBricksButtonClearedNumText"), "108/108");
    tap("SelectLayoutPanelScript/pushBackButton");
    tap("SelectDifficultyPanelScript/pushNormalButton");
    EXPECT_EQ(text("SelectLayoutPanelScript/m_MoreBricksButtonClearedNumText"), "2/108");
    EXPECT_EQ(text("SelectLayoutPanelScript/m_HardButtonClearedNumText"), "1/108");
}

TEST_F(MenuPanels, TheChosenDifficultyAndLayoutBecomeTheModeAndTheArrows) {
    tap("MainMenuPanelScript/pushSelectDifficultyButton");
    EXPECT_TRUE(visible("SelectDifficultyPanelScript/m_NormalButtonArrow"));
    tap("SelectDifficultyPanelScript/pushVeryEasyButton");
    // The enum's EASY is the difficulty that buttons, arrows and counters call very easy.
    EXPECT_EQ(gc().m_SelectLayoutPanel->m_Difficulty, GC::Difficulty::EASY);
    EXPECT_EQ(gc().m_SelectDifficultyPanel->m_LastPlayedArrowPos,
              SelectDifficultyPanelScript::LastPlayedArrowPos::VERY_EASY);
    EXPECT_EQ(gc().m_DifficultyStatus, GC::Difficulty::NORMAL);  // not before a layout is chosen
    EXPECT_TRUE(visible("SelectLayoutPanelScript/m_NormalButtonArrow"));
    tap("SelectLayoutPanelScript/pushHardButton");
    // Only now do layout and difficulty reach the game together, so going back from the layouts
    // would have left the old mode whole.
    EXPECT_EQ(gc().m_Layout, GC::Layout::HARD);
    EXPECT_EQ(gc().m_DifficultyStatus, GC::Difficulty::EASY);
    EXPECT_EQ(gc().m_CurrentGameState, State::SELECT_LEVEL);

    tap("SelectLevelPanelScript/pushBackButton");
    EXPECT_TRUE(visible("SelectLayoutPanelScript/m_HardButtonArrow"));
    EXPECT_FALSE(visible("SelectLayoutPanelScript/m_NormalButtonArrow"));
    tap("SelectLayoutPanelScript/pushBackButton");
    EXPECT_TRUE(visible("SelectDifficultyPanelScript/m_VeryEasyButtonArrow"));
    EXPECT_FALSE(visible("SelectDifficultyPanelScript/m_NormalButtonArrow"));
    EXPECT_FALSE(visible("SelectDifficultyPanelScript/m_ExtremelyEasyButtonArrow"));
    tap("SelectDifficultyPanelScript/pushBackButton");
    EXPECT_EQ(gc().m_CurrentGameState, State::MAIN_MENU);
}

TEST_F(MenuPanels, AnArrowPositionOutsideItsSetLeavesTheArrowsAlone) {
    enter(State::SELECT_DIFFICULTY);
    // Outside the enum's values. The arrow set by the first visit must stay where it is, neither
    // hidden nor joined by another.
    gc().m_SelectDifficultyPanel->m_LastPlayedArrowPos = static_cast<SelectDifficultyPanelScript::LastPlayedArrowPos>(7);
    enter(State::SELECT_DIFFICULTY);
    EXPECT_TRUE(visible("SelectDifficultyPanelScript/m_NormalButtonArrow"));
    EXPECT_FALSE(visible("SelectDifficultyPanelScript/m_VeryEasyButtonArrow"));

    enter(State::SELECT_LAYOUT);
    gc().m_SelectLayoutPanel->m_LastPlayedArrowPos = static_cast<SelectLayoutPanelScript::LastPlayedArrowPos>(-1);
    gc().m_SelectLayoutPanel->m_Difficulty = static_cast<GC::Difficulty>(9);
    // A recount would show 51/108. The text must stay at the 1/108 written on the first visit.
    Global::couldPlayStageNumMax_Easy_Normal = 50;  // an unknown difficulty doesn't recount
    enter(State::SELECT_LAYOUT);
    EXPECT_TRUE(visible("SelectLayoutPanelScript/m_NormalButtonArrow"));
    EXPECT_EQ(text("SelectLayoutPanelScript/m_EasyButtonClearedNumText"), "1/108");
}

// Single steps wrap within the open stages: with 37 open, back from 0 gives 37 and on from 37
// gives 0. Steps of ten stop at the ends: 30 + 10 is past 37 and gives 37, 5 - 10 gives 0, and 12
// + 10 gives 22 untouched. With only stage 0 open, every step stays there.
TEST_F(MenuPanels, LevelStepsWrapSinglyAndStopByTens) {
    struct Case {
        int couldPlay, from;
        const char* button;
        int to;
    };
    const Case cases[] = {
        {0, 0, "pushPreviousButton", 0},   {0, 0, "pushNextButton", 0},      {0, 0, "pushPrevious2Button", 0},
        {0, 0, "pushNext2Button", 0},      {37, 0, "pushPreviousButton", 37}, {37, 37, "pushNextButton", 0},
        {37, 30, "pushNext2Button", 37},   {37, 5, "pushPrevious2Button", 0}, {107, 107, "pushNextButton", 0},
        {37, 12, "pushPreviousButton", 11}, {37, 12, "pushNextButton", 13},   {37, 12, "pushNext2Button", 22},
    };
    script("push GC mySetGameMode NORMAL NORMAL");
    for (const Case& c : cases) {
        // Both values are written before the state is entered, as the panel takes its own
        // m_StageNum from them there and the steps work on that.
        Global::stageNum_Normal_Normal = c.from;
        Global::couldPlayStageNumMax_Normal_Normal = c.couldPlay;
        enter(State::SELECT_LEVEL);
        tap(std::string("SelectLevelPanelScript/") + c.button);
        EXPECT_EQ(gc().m_SelectLevelPanel->m_StageNum, c.to) << c.button << " from " << c.from;
        EXPECT_EQ(text("SelectLevelPanelScript/m_LevelNumText"), "LEVEL " + std::to_string(c.to + 1));
    }
}

TEST_F(MenuPanels, StartingAStageWritesOnlyTheActiveSlot) {
    // With 20 open, the five steps below go from 0 to 5 without wrapping.
    Global::couldPlayStageNumMax_Hard_VeryEasy = 20;
    script("push GC mySetGameMode HARD EASY");
    enter(State::SELECT_LEVEL);
    for (int i = 0; i < 5; ++i) tap("SelectLevelPanelScript/pushNextButton");
    tap("SelectLevelPanelScript/pushStartButton");
    EXPECT_EQ(gc().m_CurrentGameState, State::PLAY_____TOUCH_WAIT);
    EXPECT_EQ(Global::stageNum_Hard_VeryEasy, 5);
    // The sum runs over all twelve slots, the active one included. That one holds 5, so a total of
    // 5 means the other eleven add nothing.
    int others = 0;
    for (int l = 0; l < 4; ++l) {
        for (int d = 0; d < 3; ++d) others += *GC::stageNumSlot(static_cast<GC::Layout>(l), static_cast<GC::Difficulty>(d));
    }
    EXPECT_EQ(others, 5);
}

TEST_F(MenuPanels, ControlTypeOtherThanOneShowsTheFirstCursor) {
    struct Case {
        int type;
        bool cursor1;
    };
    SettingsPanelScript& settings = *gc().m_SettingsPanel;
    // The last case goes from an odd value back to 1, so the second cursor must still come up
    // after the fallback to the first.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{-1, false}, Case{1, true}}) {
        SettingsPanelScript::m_ControlTypeIndex = c.type;
        enter(State::SETTINGS);
        // The panel keeps the odd value as it was read. Only the cursor index next to it is
        // brought down to 0 or 1.
        EXPECT_EQ(settings.m_LastControlTypeIndex, c.type);
        EXPECT_EQ(settings.m_CursorIndex, c.cursor1 ? 1 : 0) << c.type;
        EXPECT_EQ(visible("SettingsPanelScript/m_Control1ButtonCursor"), c.cursor1) << c.type;
        EXPECT_EQ(visible("SettingsPanelScript/m_Control0ButtonCursor"), !c.cursor1) << c.type;
    }
    tap("SettingsPanelScript/pushControl0Button");
    EXPECT_EQ(SettingsPanelScript::m_ControlTypeIndex, 0);
    EXPECT_TRUE(visible("SettingsPanelScript/m_Control0ButtonCursor"));
    tap("SettingsPanelScript/pushControl1Button");
    EXPECT_EQ(SettingsPanelScript::m_ControlTypeIndex, 1);
    EXPECT_FALSE(visible("SettingsPanelScript/m_Control0ButtonCursor"));
    tap("SettingsPanelScript/pushBackButton");
    EXPECT_EQ(gc().m_CurrentGameState, State::MAIN_MENU);
}

// The option is kept in hundredths: 200 shows as 2.00 and a step is 25. One step down gives 175,
// and three more reach the lower end at 100.
TEST_F(MenuPanels, DragSensitivityStepsByAQuarterBetweenOneAndThree) {
    enter(State::SETTINGS);
    const std::string down = "SettingsPanelScript/m_DragSensitivityDownButton";
    const std::string up = "SettingsPanelScript/m_DragSensitivityUpButton";
    EXPECT_EQ(text("SettingsPanelScript/m_DragSensitivityText"), "2.00");
    tap(down);
    EXPECT_EQ(text("SettingsPanelScript/m_DragSensitivityText"), "1.75");
    for (int i = 0; i < 3; ++i) tap(down);
    EXPECT_EQ(PlayerOptions::g_DragSensitivity, 100);
    EXPECT_EQ(text("SettingsPanelScript/m_DragSensitivityText"), "1.00");
    EXPECT_FALSE(element(down).getComponent<engine::Button>()->interactable) << "nothing below 1.00";
    // Calls the method past the disabled button, so the method has to hold the limit by itself.
    script("push SettingsPanelScript pushDragSensitivityDownButton");
    EXPECT_EQ(PlayerOptions::g_DragSensitivity, 100);
    // Eight steps of 25 lead from 100 exactly to the upper end at 300.
    for (int i = 0; i < 8; ++i) tap(up);
    EXPECT_EQ(text("SettingsPanelScript/m_DragSensitivityText"), "3.00");
    EXPECT_FALSE(element(up).getComponent<engine::Button>()->interactable) << "nothing above 3.00";
    EXPECT_TRUE(element(down).getComponent<engine::Button>()->interactable);
    script("push SettingsPanelScript pushDragSensitivityUpButton");
    EXPECT_EQ(PlayerOptions::g_DragSensitivity, 300);
}

TEST_F(MenuPanels, BlockPatternsChangeThePicturesOfTheNextBlocksShown) {
    enter(State::SETTINGS);
    EXPECT_EQ(text("SettingsPanelScript/pushBlockPatternsButton"), "BLOCK PATTERNS: OFF");
    tap("SettingsPanelScript/pushBlockPatternsButton");
    EXPECT_EQ(PlayerOptions::g_BlockPatterns, 1);
    EXPECT_EQ(text("SettingsPanelScript/pushBlockPatternsButton"), "BLOCK PATTERNS: ON");
    // The main menu's grid: each colour of its bands with its own pattern.
    tap("SettingsPanelScript/pushBackButton");
    // Row 3, column 5. The block must be live, or its picture would say nothing about the setting.
    const BlockClass& band = *BlockClass::m_BlockClass[3][5];
    ASSERT_EQ(band.status, 1);
    EXPECT_EQ(band.m_Block->sprite(), ColorPatterns::patternedBlockSprite(band.color));
    // A stage: the patterned picture by colour, the records as they always are.
    script("push GC mySetGameMode NORMAL NORMAL\npush GC loadStage 0");
    for (int j = 0; j < BlockClass::g_BLOCK_NUM_Y; ++j) {
        for (int i = 0; i < BlockClass::g_BLOCK_NUM_X; ++i) {
            const BlockClass& b = *BlockClass::m_BlockClass[j][i];
            if (b.status != 1) continue;
            // Stops at the first wrong block instead of reporting the whole grid.
            ASSERT_EQ(b.m_Block->sprite(), ColorPatterns::patternedBlockSprite(b.color)) << i << "," << j;
        }
    }
    enter(State::SETTINGS);
    tap("SettingsPanelScript/pushBlockPatternsButton");
    script("push GC loadStage 0");
    EXPECT_EQ(BlockClass::m_BlockClass[3][5]->m_Block->sprite(), "block") << "off again: the plain picture";
}

TEST_F(MenuPanels, MenusEmptyThePlayField) {
    script("push GC mySetGameMode NORMAL NORMAL");
    for (State s : {State::MAIN_MENU, State::SETTINGS, State::SELECT_DIFFICULTY, State::SELECT_LAYOUT}) {
        // Laid out anew for every menu, because the one before has already emptied the field and
        // the check would pass by itself.
        script("push GC loadStage 0\npush Test liveBlock\npush Test restingBall");
        enter(s);
        // The main menu shows its own grid of twenty bands behind it.
        script(std::string("expect count.liveBlocks == ") + (s == State::MAIN_MENU ? "900" : "0") +
               "\nexpect count.balls == 0\nexpect RacketClass.m_RacketClass.status == 0");
    }
}

TEST_F(MenuPanels, LinkButtonsOpenTheirLinks) {
    struct Case {
        State state;
        const char* button;
        // A reference to the static string, so the address is named in one place and the test
        // holds no copy that could differ.
        const std::string& link;
    };
    const Case cases[] = {
        {State::MAIN_MENU, "MainMenuPanelScript/pushMoreGamesButton", Global::m_MoreGamesLink},
        {State::MAIN_MENU, "MainMenuPanelScript/pushWriteAReviewButton", Global::m_AppUrl},
        {State::MAIN_MENU, "MainMenuPanelScript/pushYoutubeButton", Global::m_YoutubeLink},
        {State::MAIN_MENU, "MainMenuPanelScript/pushTwitterButton", Global::m_TwitterLink},
        {State::PAUSE, "PausePanelScript/pushMoreGamesButton", Global::m_MoreGamesLink},
        {State::PAUSE, "PausePanelScript/pushWriteAReviewButton", Global::m_AppUrl},
        {State::PAUSE, "PausePanelScript/pushYoutubeButton", Global::m_YoutubeLink},
        {State::PAUSE, "PausePanelScript/pushTwitterButton", Global::m_TwitterLink},
        {State::CLEAR_____SHOW_MENU, "ClearPanelScript/m_MoreGamesButton", Global::m_MoreGamesLink},
        {State::CLEAR_____SHOW_MENU, "ClearPanelScript/m_WriteAReviewButton", Global::m_AppUrl},
        {State::GAME_OVER_____SHOW_MENU, "GameOverPanelScript/m_MoreGamesButton", Global::m_MoreGamesLink},
        {State::GAME_OVER_____SHOW_MENU, "GameOverPanelScript/m_WriteAReviewButton", Global::m_AppUrl},
    };
    script("push GC mySetGameMode NORMAL NORMAL");
    // A reference to the platform's own list, so its size grows as links are opened.
    const std::vector<std::string>& opened = m_Host->platform().openedLinks();
    for (const Case& c : cases) {
        enter(c.state);
        // The list keeps the links of earlier cases, so each case counts from here. Exactly one
        // more must follow, and the assertion also makes sure that back() has an entry to read.
        const size_t before = opened.size();
        tap(c.button);
        ASSERT_EQ(opened.size(), before + 1) << c.button;
        EXPECT_EQ(opened.back(), c.link) << c.button;
        // Opening a link must not leave the panel: the player comes back to the same menu.
        EXPECT_EQ(gc().m_CurrentGameState, c.state) << c.button;
    }
}
