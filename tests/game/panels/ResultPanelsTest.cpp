/*
 * Checks the panels that follow a cleared or lost stage: which elements each state shows, and
 * where the buttons lead. Most tests jump straight to a state with enter(), then read visibility
 * at once or tap a button and compare the state it leads to. Only the last one reaches the clear
 * state by playing. They run in the easy layout at normal difficulty, so the stage number they set
 * and read is Global::stageNum_Easy_Normal, which counts from 0.
 */
#include <gtest/gtest.h>

#include <set>

#include "PanelFixture.h"
#include "game/Global.h"
#include "game/Scenes/SelectLevelPanelScript.h"

using State = GC::GameState;

class ResultPanels : public PanelFixture {
protected:
    void SetUp() override {
        // The game has to be running before a script line can set its mode.
        PanelFixture::SetUp();
        script("push GC mySetGameMode EASY NORMAL");
    }
    // The names, after the panel, of the panel's visible elements.
    std::set<std::string> shownOf(const std::string& panelClass) {
        std::set<std::string> shown;
        for (const auto& o : engine().scene().objects()) {
            const std::string& name = o->name();
            // A search from the end limited to position 0 is a starts-with test. The second search
            // begins just past the first slash and drops names with a further one: for
            // "ClearPanelScript", the name "ClearPanelScript/m_CloseButton" gives "m_CloseButton",
            // while "ClearPanelScript/m_CloseButton/x" would be skipped. An element with an
            // inactive parent doesn't count as shown.
            if (name.rfind(panelClass + "/", 0) == 0 && name.find('/', panelClass.size() + 1) == std::string::npos &&
                o->activeInHierarchy()) {
                shown.insert(name.substr(panelClass.size() + 1));
            }
        }
        return shown;
    }
};

TEST_F(ResultPanels, EachResultStateShowsOnlyItsElements) {
    struct Case {
        State state;
        const char* panel;
        std::set<std::string> shown;
    };
    // Also matches a panel that is hidden as a whole, since shownOf() takes the parents into
    // account.
    const std::set<std::string> none;
    const Case cases[] = {
        {State::CLEAR_____START, "ClearPanelScript", none},
        {State::CLEAR_____SHOW_CLEAR_TEXT, "ClearPanelScript", {"m_ClearPicture"}},
        {State::CLEAR_____INTERSTITIAL_SHOW_START, "ClearPanelScript", {"m_ClearPicture"}},
        {State::CLEAR_____RECTANGLE_AD_SHOW_WITH_NO_CLOSE_BUTTON, "ClearPanelScript", none},
        {State::CLEAR_____RECTANGLE_AD_SHOW_WITH_CLOSE_BUTTON, "ClearPanelScript", {"m_CloseButton"}},
        {State::CLEAR_____SHOW_MENU, "ClearPanelScript",
         {"m_ClearPicture", "m_MoreGamesButton", "m_WriteAReviewButton", "m_MainMenuButton", "m_SelectLevelButton",
          "m_NextLevelButton"}},
        {State::GAME_OVER_____START, "GameOverPanelScript", none},
        {State::GAME_OVER_____SHOW_GAME_OVER_TEXT, "GameOverPanelScript", {"m_GameOverPicture"}},
        {State::GAME_OVER_____INTERSTITIAL_SHOW_START, "GameOverPanelScript", none},
        {State::GAME_OVER_____RECTANGLE_AD_SHOW_WITH_NO_CLOSE_BUTTON, "GameOverPanelScript", none},
        {State::GAME_OVER_____RECTANGLE_AD_SHOW_WITH_CLOSE_BUTTON, "GameOverPanelScript", {"m_CloseButton"}},
        {State::GAME_OVER_____SHOW_MENU, "GameOverPanelScript",
         {"m_GameOverPicture", "m_MoreGamesButton", "m_WriteAReviewButton", "m_MainMenuButton", "m_SelectLevelButton",
          "m_RestartButton"}},
    };
    // Everything up first, so the entries have to hide what they don't want.
    for (const auto& o : engine().scene().objects()) {
        if (o->name().rfind("ClearPanelScript/", 0) == 0 || o->name().rfind("GameOverPanelScript/", 0) == 0) {
            o->setActive(true);
        }
    }
    // The cases share one game, so each starts from what the one before left: the clear state
    // without a close button, for example, has to hide the picture its predecessor showed.
    // Comparing whole sets catches an extra element as well as a missing one.
    for (const Case& c : cases) {
        enter(c.state);
        EXPECT_EQ(shownOf(c.panel), c.shown) << "state " << static_cast<int>(c.state);
    }
}

// Stage 107 is the last of the set, shown to the player as level 108, so 106 still has a next
// level and 107 has none.
TEST_F(ResultPanels, TheLastStageOfASetHasNoNextLevel) {
    struct Case {
        int stage;
        bool nextLevel;
    };
    // Stage 0 comes after 107 so that the button, just hidden, has to come back. From the second
    // round on the game is already in the state being entered, and the entry has to run again all
    // the same.
    for (const Case c : {Case{106, true}, Case{107, false}, Case{0, true}}) {
        Global::stageNum_Easy_Normal = c.stage;
        enter(State::CLEAR_____SHOW_MENU);
        EXPECT_EQ(visible("ClearPanelScript/m_NextLevelButton"), c.nextLevel) << c.stage;
        EXPECT_TRUE(visible("ClearPanelScript/m_SelectLevelButton"));
    }
    Global::stageNum_Easy_Normal = 106;
    enter(State::CLEAR_____SHOW_MENU);
    // The tap moves the stage from 106 to 107 and starts it. Within the tap's own frames the game
    // passes through PLAY_____START, which is why that is the previous state below.
    tap("ClearPanelScript/m_NextLevelButton");
    EXPECT_EQ(Global::stageNum_Easy_Normal, 107);
    EXPECT_EQ(gc().m_CurrentGameState, State::PLAY_____TOUCH_WAIT);
    EXPECT_EQ(gc().m_PreviousGameState, State::PLAY_____START);
}

TEST_F(ResultPanels, CloseButtonLeadsToItsMenu) {
    struct Case {
        State rectangle, menu;
        const char* button;
    };
    for (const Case c : {Case{State::CLEAR_____RECTANGLE_AD_SHOW_WITH_CLOSE_BUTTON, State::CLEAR_____SHOW_MENU,
                              "ClearPanelScript/m_CloseButton"},
                         Case{State::GAME_OVER_____RECTANGLE_AD_SHOW_WITH_CLOSE_BUTTON, State::GAME_OVER_____SHOW_MENU,
                              "GameOverPanelScript/m_CloseButton"}}) {
        enter(c.rectangle);
        frames(600);  // no timer leaves it
        EXPECT_EQ(gc().m_CurrentGameState, c.rectangle);
        // A tap fails on a hidden or covered button, so this also proves that the close button can
        // be pressed.
        tap(c.button);
        EXPECT_EQ(gc().m_CurrentGameState, c.menu);
    }
}

TEST_F(ResultPanels, MenuButtonsLeaveForTheMenusOrPlayAgain) {
    struct Case {
        State menu;
        const char* button;
        State after;
    };
    const Case cases[] = {
        {State::CLEAR_____SHOW_MENU, "ClearPanelScript/m_MainMenuButton", State::MAIN_MENU},
        {State::CLEAR_____SHOW_MENU, "ClearPanelScript/m_SelectLevelButton", State::SELECT_LEVEL},
        {State::GAME_OVER_____SHOW_MENU, "GameOverPanelScript/m_MainMenuButton", State::MAIN_MENU},
        {State::GAME_OVER_____SHOW_MENU, "GameOverPanelScript/m_SelectLevelButton", State::SELECT_LEVEL},
        {State::GAME_OVER_____SHOW_MENU, "GameOverPanelScript/m_RestartButton", State::PLAY_____TOUCH_WAIT},
    };
    // Neither the first stage nor the last, so a reset to 0 or a step to 43 would show in the
    // checks below.
    Global::stageNum_Easy_Normal = 42;
    for (const Case& c : cases) {
        // The main menu lays out its own grid in the normal mode; play comes back through
        // the layout panel, which sets the mode again.
        gc().mySetGameMode(GC::Layout::EASY, GC::Difficulty::NORMAL);
        enter(c.menu);
        tap(c.button);
        EXPECT_EQ(gc().m_CurrentGameState, c.after) << c.button;
        EXPECT_EQ(Global::stageNum_Easy_Normal, 42) << c.button;
        // The panel holds a stage number of its own, which has to be taken from the global one
        // when the panel opens.
        if (c.after == State::SELECT_LEVEL) {
            EXPECT_EQ(gc().m_SelectLevelPanel->m_StageNum, 42) << c.button;
        }
    }
}

TEST_F(ResultPanels, AnEmptyStageClearsOnItsFirstFrameAndLeadsToTheNextLevel) {
    // Goes in through the panel, as a player would, on stage 0 of a fresh game. The blocks are
    // removed before the touch, so play begins with nothing left to break. Clearing stage 0 makes
    // stage 1 playable, hence the expected maximum of 1, and the next-level button then leads to
    // that stage.
    enter(State::SELECT_LEVEL);
    tap("SelectLevelPanelScript/pushStartButton");
    script(
        "push BlockClass removeAllBlocks\n"
        "touch-down-world 0 -15\nframes 1\ntouch-up\nframes 1\n"
        "expect GC.m_CurrentGameState == CLEAR_____START\n"
        "expect Global.couldPlayStageNumMax_Easy_Normal == 1\n"
        "run-until GC.m_CurrentGameState == CLEAR_____SHOW_MENU 4.1\n");
    tap("ClearPanelScript/m_NextLevelButton");
    EXPECT_EQ(Global::stageNum_Easy_Normal, 1);
    EXPECT_EQ(gc().m_CurrentGameState, State::PLAY_____TOUCH_WAIT);
}
