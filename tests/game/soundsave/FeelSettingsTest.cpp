// The two settings that came after the thirty save files: each in a file of its own, written
// when it changes, and back at the next start.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameRun.h"
#include "engine/Ui.h"
#include "game/GameControllerScript.h"
#include "game/PlayerOptions.h"
#include "game/Scenes/SettingsPanelScript.h"

namespace {

// The button must carry a Text component itself: the result is dereferenced without a null check.
std::string label(engine::GameObject* button) { return button->getComponent<engine::Text>()->text; }

TEST(FeelSettings, EachToggleWritesItsOwnFileAndComesBackAtTheNextStart) {
    struct Case {
        const char* file;
        // A reference to the live option, so each read of it through a const Case sees what the
        // game last put there.
        int& flag;
        int defaultValue;
        // Pointers to members, not bound to a panel: each is applied to the panel of the game
        // running at that point.
        void (SettingsPanelScript::*push)();
        engine::GameObject* SettingsPanelScript::*button;
        const char* onLabel;
        const char* offLabel;
    };
    const Case cases[] = {
        {"reduce_motion", PlayerOptions::g_ReduceMotion, 0, &SettingsPanelScript::pushReduceMotionButton,
         &SettingsPanelScript::m_ReduceMotionButton, "REDUCE MOTION: ON", "REDUCE MOTION: OFF"},
        {"vibration", PlayerOptions::g_Vibration, 1, &SettingsPanelScript::pushVibrationButton,
         &SettingsPanelScript::m_VibrationButton, "VIBRATION: ON", "VIBRATION: OFF"},
        {"aim_line", PlayerOptions::g_AimLine, 1, &SettingsPanelScript::pushAimLineButton,
         &SettingsPanelScript::m_AimLineButton, "AIM LINE: ON", "AIM LINE: OFF"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so the listing below can hold only this toggle's file.
        // Declared before the game, it is destroyed after it.
        TempFolder folder;
        auto game = std::make_unique<GameRun>(folder.path());
        EXPECT_EQ(c.flag, c.defaultValue) << c.file << ": no file, the default";
        SettingsPanelScript& settings = *GC::m_GameController->m_SettingsPanel;
        GC::m_GameController->setCurrentGameState(GC::GameState::SETTINGS);
        EXPECT_EQ(label(settings.*c.button), c.defaultValue != 0 ? c.onLabel : c.offLabel) << c.file;

        (settings.*c.push)();
        // The push flips the flag: vibration goes from 1 to 0, reduce_motion from 0 to 1, whose
        // file is then the BOM followed by "1".
        const int changed = c.defaultValue != 0 ? 0 : 1;
        EXPECT_EQ(c.flag, changed) << c.file;
        EXPECT_EQ(label(settings.*c.button), changed != 0 ? c.onLabel : c.offLabel) << c.file;
        // Only its own file, at once; none of the thirty.
        EXPECT_EQ(filesIn(folder.path()), std::set<std::string>{c.file}) << c.file;
        EXPECT_EQ(readBytes(folder.file(c.file)), BOM + std::to_string(changed)) << c.file;

        // The old game goes first; assigning straight away would build the second while the first
        // still lived. The settings reference is not used from here on.
        game.reset();
        game = std::make_unique<GameRun>(folder.path());
        EXPECT_EQ(c.flag, changed) << c.file << " at the next start";
        // A file that holds no number gives the default.
        writeBytes(folder.file(c.file), BOM + "on");
        // The flag was last seen at the changed value, so finding the default after this start
        // shows that loading put it back.
        game.reset();
        game = std::make_unique<GameRun>(folder.path());
        EXPECT_EQ(c.flag, c.defaultValue) << c.file;
    }
}

}  // namespace
