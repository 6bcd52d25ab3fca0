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
        GC::m_GameController->m_SettingsPanel->pushBlockPatternsButton();
        EXPECT_EQ(filesIn(folder.path()), (std::set<std::string>{"drag_sensitivity", "block_patterns"}));
        EXPECT_EQ(readBytes(folder.file("block_patterns")), BOM + "1");
        game.engine.quitApp();
    }
    GameRun again(folder.path());
    EXPECT_EQ(PlayerOptions::g_DragSensitivity, 225);
    EXPECT_EQ(PlayerOptions::g_BlockPatterns, 1);
}

TEST(PlayerOptionsSave, AValueThatIsNoChoiceGivesTheDefault) {
    struct Case {
        const char* file;
        const char* bytes;
        int expected;
    };
    const Case cases[] = {
        {"drag_sensitivity", "100", 100}, {"drag_sensitivity", "300", 300}, {"drag_sensitivity", "1,25", 125},
        {"drag_sensitivity", "110", 200}, {"drag_sensitivity", "325", 200}, {"drag_sensitivity", "75", 200},
        {"drag_sensitivity", "-200", 200}, {"drag_sensitivity", "2.5", 200}, {"drag_sensitivity", "fast", 200},
        {"drag_sensitivity", "", 200},     {"block_patterns", "1", 1},        {"block_patterns", "0", 0},
        {"block_patterns", "2", 0},        {"block_patterns", "on", 0},       {"aim_line", "0", 0},
        {"aim_line", "1", 1},              {"aim_line", "2", 1},              {"aim_line", "-1", 1},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        writeBytes(folder.file(c.file), BOM + c.bytes);
        GameRun game(folder.path());
        const std::string file = c.file;
        const int loaded = file == "block_patterns" ? PlayerOptions::g_BlockPatterns
                           : file == "aim_line"     ? PlayerOptions::g_AimLine
                                                    : PlayerOptions::g_DragSensitivity;
        EXPECT_EQ(loaded, c.expected) << c.file << " holding \"" << c.bytes << '"';
    }
}

}  // namespace
