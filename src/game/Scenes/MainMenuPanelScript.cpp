#include "game/Scenes/MainMenuPanelScript.h"

#include "game/GameControllerScript.h"
#include "game/Global.h"
#include "game/SaveController/ResumeController.h"
#include "game/Scenes/PanelCommon.h"

// The field is emptied and the main-menu grid laid out behind the menu, so the game greets
// the player with blocks rather than an empty screen.
void MainMenuPanelScript::setInitialSettings() {
    GC::m_GameController->clearObjs();
    GC::m_GameController->loadStageForMainMenu();
    panel::setVisible(m_ContinueButton, ResumeController::instance().hasSnapshot());
}

void MainMenuPanelScript::pushContinueButton() {
    // A snapshot that no longer fits has been dropped: the menu stays, without the button.
    if (!ResumeController::instance().continueGame()) panel::setVisible(m_ContinueButton, false);
}

void MainMenuPanelScript::pushSelectDifficultyButton() {
    GC::m_GameController->setCurrentGameState(GC::GameState::SELECT_DIFFICULTY);
}

void MainMenuPanelScript::pushSettingsButton() { GC::m_GameController->setCurrentGameState(GC::GameState::SETTINGS); }

void MainMenuPanelScript::pushMoreGamesButton() { panel::openLink(Global::m_MoreGamesLink); }
void MainMenuPanelScript::pushWriteAReviewButton() { panel::openLink(Global::m_AppUrl); }
void MainMenuPanelScript::pushYoutubeButton() { panel::openLink(Global::m_YoutubeLink); }
void MainMenuPanelScript::pushTwitterButton() { panel::openLink(Global::m_TwitterLink); }
