#include <gtest/gtest.h>

#include "GameRun.h"
#include "game/GameControllerScript.h"
#include "game/PlayerOptions.h"
#include "game/Scenes/SettingsPanelScript.h"

namespace {

TEST(PlayerOptionsSave, AChoiceIsWrittenAtOnceToItsOwnFileAndComesBack) {
    TempFolder folder;
    {
        GameRun game(folder.path());
        EXPECT_EQ(PlayerOptions::g_DragSensitivity, 200);
        GC::m_GameController->m_SettingsPanel->pushDragSensitivityUpButton();
        // None of the thirty progress and settings files is written by an option.
        EXPECT_EQ(filesIn(folder.path()), std::set<std::string>{"drag_sensitivity"});
        EXPECT_EQ(readBytes(folder.file("drag_sensitivity")), BOM + "225");
        game.engine.quitApp();
    }
    GameRun again(folder.path());
    EXPECT_EQ(PlayerOptions::g_DragSensitivity, 225);
}

TEST(PlayerOptionsSave, AValueThatIsNoChoiceGivesTheDefault) {
    struct Case {
        const char* bytes;
        int expected;
    };
    for (const Case c : {Case{"100", 100}, Case{"300", 300}, Case{"1,25", 125}, Case{"110", 200}, Case{"325", 200},
                         Case{"75", 200}, Case{"-200", 200}, Case{"2.5", 200}, Case{"fast", 200}, Case{"", 200}}) {
        TempFolder folder;
        writeBytes(folder.file("drag_sensitivity"), BOM + c.bytes);
        GameRun game(folder.path());
        EXPECT_EQ(PlayerOptions::g_DragSensitivity, c.expected) << '"' << c.bytes << '"';
    }
}

}  // namespace
