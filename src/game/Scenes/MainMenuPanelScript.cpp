#include "game/Scenes/MainMenuPanelScript.h"

#include <cstdio>

#include "engine/Ui.h"
#include "game/GameControllerScript.h"
#include "game/Global.h"
#include "game/SaveController/ResumeController.h"
#include "game/Scenes/PanelCommon.h"
#include "game/Scenes/SelectDifficultyPanelScript.h"
#include "game/Scenes/SelectLayoutPanelScript.h"
#include "game/Scenes/SelectLevelPanelScript.h"

namespace {

// The names the layout and difficulty buttons carry.
const char* setName(GC::Layout layout) {
    switch (layout) {
        case GC::Layout::EASY: return "EASY";
        case GC::Layout::HARD: return "HARD";
        case GC::Layout::MORE_BRICKS: return "MORE BRICKS";
        default: return "NORMAL";
    }
}

const char* difficultyName(GC::Difficulty difficulty) {
    switch (difficulty) {
        case GC::Difficulty::EASY: return "VERY EASY";
        case GC::Difficulty::EXTREMELY_EASY: return "EXTREMELY EASY";
        default: return "NORMAL";
    }
}

}  // namespace

// The field is emptied and the main-menu grid laid out behind the menu, so the game greets
// the player with blocks rather than an empty screen.
void MainMenuPanelScript::setInitialSettings() {
    GC::m_GameController->clearObjs();
    GC::m_GameController->loadStageForMainMenu();
    panel::setVisible(m_ContinueButton, ResumeController::instance().hasSnapshot());
    updateQuickPlayTexts();
}

// "PLAY NORMAL · LEVEL 3": the set and stage the quick play starts, the difficulty under it.
void MainMenuPanelScript::updateQuickPlayTexts() {
    const GC& gc = *GC::m_GameController;
    const GC::Difficulty difficulty = gc.m_SelectDifficultyPanel->lastPlayedDifficulty();
    const GC::Layout layout = gc.m_SelectLayoutPanel->lastPlayedLayout();
    // In 64 bits: a stage counter from a save file may be the largest int.
    const long long level = static_cast<long long>(gc.getStageNum(layout, difficulty)) + 1;
    char line[64];
    if (m_QuickPlayText != nullptr) {
        std::snprintf(line, sizeof(line), "PLAY %s \xC2\xB7 LEVEL %lld", setName(layout), level);
        m_QuickPlayText->text = line;
    }
    if (m_QuickPlayNoteText != nullptr) {
        std::snprintf(line, sizeof(line), "DIFFICULTY: %s", difficultyName(difficulty));
        m_QuickPlayNoteText->text = line;
    }
}

void MainMenuPanelScript::pushContinueButton() {
    // A snapshot that no longer fits has been dropped: the menu stays, without the button.
    if (!ResumeController::instance().continueGame()) panel::setVisible(m_ContinueButton, false);
}

// Each panel is entered and its button pressed in the order a player would, so the mode is
// set before the stage loads and every panel is left as a tap through it leaves it.
void MainMenuPanelScript::pushQuickPlayButton() {
    GC& gc = *GC::m_GameController;
    gc.setCurrentGameState(GC::GameState::SELECT_DIFFICULTY);
    gc.m_SelectDifficultyPanel->pushLastPlayedButton();
    gc.m_SelectLayoutPanel->pushLastPlayedButton();
    gc.m_SelectLevelPanel->pushStartButton();
}

void MainMenuPanelScript::pushSelectDifficultyButton() {
    GC::m_GameController->setCurrentGameState(GC::GameState::SELECT_DIFFICULTY);
}

void MainMenuPanelScript::pushSettingsButton() { GC::m_GameController->setCurrentGameState(GC::GameState::SETTINGS); }

void MainMenuPanelScript::pushMyStagesButton() { GC::m_GameController->setCurrentGameState(GC::GameState::MY_STAGES); }

void MainMenuPanelScript::pushMoreGamesButton() { panel::openLink(Global::m_MoreGamesLink); }
void MainMenuPanelScript::pushWriteAReviewButton() { panel::openLink(Global::m_AppUrl); }
void MainMenuPanelScript::pushYoutubeButton() { panel::openLink(Global::m_YoutubeLink); }
void MainMenuPanelScript::pushTwitterButton() { panel::openLink(Global::m_TwitterLink); }
