#include <gtest/gtest.h>

#include <set>

#include "PanelFixture.h"
#include "engine/Ui.h"
#include "game/Scenes/UiLayout.h"

using State = GC::GameState;
using PanelScripting = PanelFixture;

namespace {
// Runs one line and returns its error output, or "" when it ran.
std::string lineError(ScenarioRunner& runner, std::ostringstream& err, const std::string& line) {
    err.str("");
    return runner.runLine(line, 1) ? std::string() : err.str();
}
}  // namespace

TEST_F(PanelScripting, EveryElementHasItsOwnNameAndEveryButtonAnOperation) {
    std::set<std::string> names;
    for (const UiElementLayout& e : uiElementLayouts()) {
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
        int inScene = 0;
        for (const auto& o : engine().scene().objects()) inScene += o->name() == e.name ? 1 : 0;
        EXPECT_EQ(inScene, 1) << e.name;
        const engine::Button* button = element(e.name).getComponent<engine::Button>();
        ASSERT_EQ(button != nullptr, e.kind == UiKind::BUTTON) << e.name;
        // The get-item yes button has no operation, and no state shows it.
        if (button != nullptr && std::string(e.name) != "GetItemPanelScript/m_YesButton") {
            EXPECT_TRUE(static_cast<bool>(button->onClick)) << e.name;
        }
    }
    // The twelve panels, and nothing else, hang from the canvas; the feedback panel hangs from the
    // canvas drawn under it.
    size_t feedbackPanels = 0;
    for (const UiPanelLayout& p : uiPanelLayouts()) feedbackPanels += p.feedback ? 1 : 0;
    engine::GameObject* canvas = engine().scene().find("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->children().size(), uiPanelLayouts().size() - feedbackPanels);
    EXPECT_EQ(canvas->children().size(), 12u);
    engine::GameObject* feedback = engine().scene().find("FeedbackPanel");
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(feedback->parent(), engine().scene().find("FeedbackCanvas"));
}

TEST_F(PanelScripting, TapRefusesWhatAFingerCouldNotPress) {
    struct Case {
        std::string line, error;
    };
    const Case cases[] = {
        {"tap ClearPanelScript/m_NextLevelButton", "tap ClearPanelScript/m_NextLevelButton: hidden"},
        {"tap SelectLevelPanelScript/m_LevelNumText", "not a button"},
        {"tap MainMenuPanelScript/pushNothingButton", "no user-interface element"},
        {"tap", "usage: tap NAME"},
    };
    for (const Case& c : cases) {
        const std::string error = lineError(*m_Runner, m_Err, c.line);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.line << " gave: " << error;
    }
    // A button under a later one at its centre is covered.
    // (Both hang from the same point of the panel, so the one's top can be set to the other's.)
    element("MainMenuPanelScript/pushSettingsButton").getComponent<engine::RectTransform>()->offsetMax.y =
        element("MainMenuPanelScript/pushSelectDifficultyButton").getComponent<engine::RectTransform>()->offsetMax.y;
    const std::string error = lineError(*m_Runner, m_Err, "tap MainMenuPanelScript/pushSelectDifficultyButton");
    EXPECT_NE(error.find("tap MainMenuPanelScript/pushSelectDifficultyButton: covered"), std::string::npos) << error;
    EXPECT_NE(error.find("pushSettingsButton"), std::string::npos) << error;
    EXPECT_EQ(gc().m_CurrentGameState, State::MAIN_MENU);
}

TEST_F(PanelScripting, TapIsAPressAndAReleaseThroughThePointer) {
    const long before = engine().time().frameCount();
    tap("MainMenuPanelScript/pushSettingsButton");
    EXPECT_EQ(engine().time().frameCount(), before + 2);
    EXPECT_EQ(gc().m_CurrentGameState, State::SETTINGS);
    // A press on one button and a release elsewhere is no click.
    script("touch-down 540 1200\nframes 1\ntouch-move 10 10\ntouch-up\nframes 1");
    EXPECT_EQ(gc().m_CurrentGameState, State::SETTINGS);
}

TEST_F(PanelScripting, TapIsWholeEvenBehindInputTheGameHasNotTakenYet) {
    // The game takes one press or release a frame. A release still waiting (here after a
    // press of the same frame, as the bot leaves one when it is turned off) comes first; the
    // tap's press and release follow, and both have reached the game when it returns.
    script("push GC setCurrentGameState PLAY_____PLAYING\nbot on\nframes 3\nbot off\n"
           "touch-down 540 300\ntouch-up\ntap PlayPanelScript/pushPauseButton\n"
           "expect GC.m_CurrentGameState == PAUSE\nexpect input.pointerHeld == 0");
}

TEST_F(PanelScripting, TextsVisibilityAndPanelsReadAsKeys) {
    script(
        "expect ui.activePanel == MainMenuPanelScript\n"
        "push GC mySetGameMode NORMAL NORMAL\n"
        "set Global.stageNum_Normal_Normal 37\n"
        "set Global.couldPlayStageNumMax_Normal_Normal 40\n"
        "push GC setCurrentGameState SELECT_LEVEL\n"
        "expect ui.activePanel == SelectLevelPanelScript\n"
        "expect ui.SelectLevelPanelScript/m_LevelNumText.text == \"LEVEL 38\"\n"
        "expect ui.SelectLevelPanelScript/m_LevelNumText.text != \"LEVEL 37\"\n"
        "expect ui.SelectLevelPanelScript/pushStartButton.visible == 1\n"
        "expect ui.MainMenuPanelScript/pushSettingsButton.visible == 0\n"
        "push SelectLevelPanelScript pushNextButton\n"
        "expect SelectLevelPanelScript.m_StageNum == 38\n"
        "frames 1\n"
        "expect ui.SelectLevelPanelScript/m_LevelNumText.text == \"LEVEL 39\"\n"
        "set SelectLevelPanelScript.m_StageNum 106\n"
        "frames 1\n"
        "expect ui.SelectLevelPanelScript/m_LevelNumText.text == \"LEVEL 107\"\n"
        "push SettingsPanelScript setControlTypeIndexAndCursorPos 1\n"
        "expect SettingsPanelScript.m_CursorIndex == 1\n");
    m_Out.str("");
    script("print ui.SelectLevelPanelScript/m_LevelNumText.text SelectDifficultyPanelScript.m_LastPlayedArrowPos");
    EXPECT_EQ(m_Out.str(),
              "{\"ui.SelectLevelPanelScript/m_LevelNumText.text\":\"LEVEL 107\","
              "\"SelectDifficultyPanelScript.m_LastPlayedArrowPos\":\"CLASSIC\"}\n");
    EXPECT_NE(lineError(*m_Runner, m_Err, "expect ui.activePanel < x").find("== or !="), std::string::npos);
    EXPECT_NE(lineError(*m_Runner, m_Err, "set ui.activePanel 3").find("read-only"), std::string::npos);
    // The full print holds the texts too.
    m_Out.str("");
    script("print");
    EXPECT_NE(m_Out.str().find("\"ui.activePanel\":\"SelectLevelPanelScript\""), std::string::npos);
}
