/*
 * Checks how the player's options travel between the settings panel, the values in PlayerOptions
 * and one file per option. The first test goes out and back: button pushes change the values and
 * write the files, and a second run on the same folder must load them. The second goes inward
 * only: it plants a file, starts a game on it and looks at the value that results. The values
 * outlive a single run, so each start has to set them afresh from the folder it is given.
 */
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
        // One push is a step of 25, from the default 200 to 225.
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
        // A reference, so the comparison reads the value left by this case's run and not the one
        // held when the table was built.
        int& option;
        int expected;
    };
    int& drag = PlayerOptions::g_DragSensitivity;
    int& patterns = PlayerOptions::g_BlockPatterns;
    int& motion = PlayerOptions::g_ReduceMotion;
    int& vibration = PlayerOptions::g_Vibration;
    int& aimLine = PlayerOptions::g_AimLine;
    int& music = PlayerOptions::g_Music;
    // For the drag, 110 lies between two steps, and 75 and 325 lie one step outside 100 to 300, so
    // all three fall back to 200. The comma in "1,25" is passed over and gives 125, while "2.5" is
    // refused.
    const Case cases[] = {
        {"drag_sensitivity", "100", drag, 100}, {"drag_sensitivity", "300", drag, 300},
        {"drag_sensitivity", "1,25", drag, 125}, {"drag_sensitivity", "110", drag, 200},
        {"drag_sensitivity", "325", drag, 200}, {"drag_sensitivity", "75", drag, 200},
        {"drag_sensitivity", "-200", drag, 200}, {"drag_sensitivity", "2.5", drag, 200},
        {"drag_sensitivity", "fast", drag, 200}, {"drag_sensitivity", "", drag, 200},
        // The switches: 1 and 0 are the choices; anything else is the default, off for the
        // first two, on for the vibration.
        {"block_patterns", "1", patterns, 1},   {"block_patterns", "0", patterns, 0},
        {"block_patterns", "2", patterns, 0},   {"block_patterns", "on", patterns, 0},
        {"reduce_motion", "1", motion, 1},      {"reduce_motion", "0", motion, 0},
        {"reduce_motion", "2", motion, 0},      {"reduce_motion", "-1", motion, 0},
        {"reduce_motion", "2147483647", motion, 0},
        {"vibration", "0", vibration, 0},       {"vibration", "1", vibration, 1},
        {"vibration", "2", vibration, 1},       {"vibration", "-1", vibration, 1},
        {"aim_line", "0", aimLine, 0},          {"aim_line", "1", aimLine, 1},
        {"aim_line", "2", aimLine, 1},          {"aim_line", "-1", aimLine, 1},
        {"music", "0", music, 0},               {"music", "1", music, 1},
        {"music", "2", music, 1},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        // With the mark in front the file has the form the game writes; the empty case is thus a
        // file holding the mark alone.
        writeBytes(folder.file(c.file), BOM + c.bytes);
        GameRun game(folder.path());
        EXPECT_EQ(c.option, c.expected) << c.file << " holding \"" << c.bytes << '"';
    }
}

}  // namespace
