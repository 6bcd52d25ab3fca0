// The music switch on the settings panel: a file of its own, written at once, read back at the
// next start, and a damaged file refused.

#include <gtest/gtest.h>

#include <string>

#include "GameRun.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "game/GameControllerScript.h"
#include "game/PlayerOptions.h"
#include "game/Scenes/SettingsPanelScript.h"

namespace {

// An absent button gives an empty label, so the comparison with "MUSIC: ON" fails as a plain test
// failure.
std::string musicLabel() {
    const engine::GameObject* button = GC::m_GameController->m_SettingsPanel->m_MusicButton;
    return button != nullptr ? button->getComponent<engine::Text>()->text : "";
}

TEST(MusicSetting, TheSwitchSaysItsStateIsWrittenAtOnceToItsOwnFileAndComesBack) {
    TempFolder folder;
    {
        // The block ends this run before the next one opens the folder. A running game holds the
        // folder's lock, and a second run beside it would load the file but save nothing.
        GameRun game(folder.path());
        SettingsPanelScript& settings = *GC::m_GameController->m_SettingsPanel;
        EXPECT_EQ(PlayerOptions::g_Music, 1) << "on at a first start";
        settings.setInitialSettings();
        EXPECT_EQ(musicLabel(), "MUSIC: ON");
        settings.pushMusicButton();
        EXPECT_EQ(musicLabel(), "MUSIC: OFF");
        // Checked before quitApp, so the push itself must have written the file, not a save on the
        // way out.
        EXPECT_EQ(filesIn(folder.path()), std::set<std::string>{"music"}) << "none of the others is written";
        EXPECT_EQ(readBytes(folder.file("music")), BOM + "0");
        game.engine.quitApp();
    }
    {
        GameRun again(folder.path());
        EXPECT_EQ(PlayerOptions::g_Music, 0);
        // This push starts from the loaded 0 and so writes 1; starting from the default 1 it would
        // write 0 again.
        GC::m_GameController->m_SettingsPanel->pushMusicButton();
        EXPECT_EQ(readBytes(folder.file("music")), BOM + "1");
    }
    GameRun third(folder.path());
    EXPECT_EQ(PlayerOptions::g_Music, 1);
}

TEST(MusicSetting, AnythingButZeroOrOneIsRefusedWithOneLineAndTheMusicStaysOn) {
    struct Case {
        const char* bytes;
        int expected;
        int errorLines;
    };
    const Case cases[] = {
        {"0", 0, 0}, {"1", 1, 0}, {"2", 1, 1}, {"-1", 1, 1}, {"2147483647", 1, 1}, {"on", 1, 0}, {"", 1, 0},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        // Planted before the run is built, because the option is loaded at the start.
        writeBytes(folder.file("music"), BOM + c.bytes);
        GameRun game(folder.path());
        EXPECT_EQ(PlayerOptions::g_Music, c.expected) << '"' << c.bytes << '"';
        int music = 0;
        // rfind from position 0 matches only at the start of a line, so a message that merely has
        // "music: " further in is not counted.
        for (const std::string& line : game.logLines(true)) music += line.rfind("music: ", 0) == 0 ? 1 : 0;
        EXPECT_EQ(music, c.errorLines) << '"' << c.bytes << '"';
    }
}

}  // namespace
