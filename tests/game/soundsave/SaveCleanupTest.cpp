// What a write cut short by a crash or a kill leaves beside a save file is cleared at the next
// start, for every file the game writes: a save file added without being listed for that
// clearing fails here.
#include <gtest/gtest.h>

#include <functional>

#include "GameRun.h"
#include "engine/Ui.h"
#include "game/GameControllerScript.h"
#include "game/Object/BlockClass.h"
#include "game/SaveController/SaveController.h"
#include "game/Scenes/SettingsPanelScript.h"

namespace {

using State = GC::GameState;

GC& gc() { return *GC::m_GameController; }

void forEachButton(const engine::GameObject& object, const std::function<void(engine::Button&)>& visit) {
    if (engine::Button* button = object.getComponent<engine::Button>()) visit(*button);
    for (const engine::GameObject* child : object.children()) forEachButton(*child, visit);
}

void stepUntil(GameRun& game, State state) {
    for (int frame = 0; frame < 1200 && gc().m_CurrentGameState != state; ++frame) game.engine.step();
    ASSERT_EQ(gc().m_CurrentGameState, state);
}

// Everything that writes a file: every button of the settings panel, a stage played and
// cleared (its best time), the next one paused in play (the pause's files and the resume snapshot), a
// player's stage paused in a TEST (the snapshot's grid) and an ad-free reward.
void writeEveryFile(GameRun& game) {
    gc().setCurrentGameState(State::SETTINGS);
    forEachButton(*gc().m_SettingsPanel->gameObject(), [](engine::Button& button) {
        if (button.onClick) button.onClick();
    });
    gc().mySetGameMode(GC::Layout::NORMAL, GC::Difficulty::NORMAL);
    gc().loadStage(0);
    // A stage started as the level panel starts it, so that its clear is a record.
    gc().setCurrentGameState(State::PLAY_____START);
    gc().setCurrentGameState(State::PLAY_____PLAYING);
    BlockClass::removeAllBlocks();
    stepUntil(game, State::CLEAR_____SHOW_MENU);
    gc().setCurrentGameState(State::PLAY_____START);
    stepUntil(game, State::PLAY_____TOUCH_WAIT);
    game.engine.pauseApp(true);
    // A player's stage paused in a TEST: the snapshot's grid beside it.
    game.engine.pauseApp(false);
    StageGrid grid;
    grid.set(2, 2, 4);
    gc().testCustomStage(grid);
    stepUntil(game, State::PLAY_____TOUCH_WAIT);
    game.engine.pauseApp(true);
    SaveController::instance().saveOneHourAdFreeRewardReceivedTime();
    game.engine.quitApp();
}

TEST(SaveCleanup, EveryFileAGameWritesHasTheLeftoversOfItsWritesClearedAtTheNextStart) {
    TempFolder folder;
    {
        GameRun game(folder.path());
        writeEveryFile(game);
        EXPECT_TRUE(game.logLines(true).empty());
    }
    const std::set<std::string> written = filesIn(folder.path());
    // The session reaches at least the files known here; others added later join them.
    std::set<std::string> known = {"drag_sensitivity", "block_patterns", "reduce_motion", "vibration",
                                   "play_snapshot", "play_snapshot_stage.txt", "best_times"};
    for (const SavedSetting& s : savedSettings()) known.insert(s.fileName);
    for (const std::string& name : known) EXPECT_EQ(written.count(name), 1u) << name << " was not written";

    // The plain NAME.tmp of earlier versions and one of this version's fresh names, for each.
    for (const std::string& name : written) {
        writeBytes(folder.file(name + ".tmp"), BOM + "1");
        writeBytes(folder.file(name + ".tmp.x7Yq2Z"), BOM + "1");
    }
    GameRun again(folder.path());
    EXPECT_EQ(filesIn(folder.path()), written);
}

}  // namespace
