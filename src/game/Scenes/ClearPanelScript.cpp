#include "game/Scenes/ClearPanelScript.h"

#include "game/GameControllerScript.h"
#include "game/Global.h"
#include "game/Scenes/PanelCommon.h"

// Nothing to prepare: each clear state sets what is shown.
void ClearPanelScript::setInitialSettings() {}

void ClearPanelScript::clearAllButtons() {
    for (engine::GameObject* o : {m_ClearPicture, m_CloseButton, m_MoreGamesButton, m_AdFree1HourButton, m_WriteAReviewButton,
                                  m_MainMenuButton, m_SelectLevelButton, m_NextLevelButton, m_TwitterButton, m_YoutubeButton}) {
        panel::setVisible(o, false);
    }
}

void ClearPanelScript::pushCloseButton() {
    panel::closeRectangleAd();
    GC::m_GameController->setCurrentGameState(GC::GameState::CLEAR_____SHOW_MENU);
}

// Advances the active mode to its next stage and starts it; the button is hidden on the last
// stage of a set.
void ClearPanelScript::pushNextLevelButton() {
    GC& gc = *GC::m_GameController;
    gc.nextLevelProcess();
    gc.setCurrentGameState(GC::GameState::PLAY_____START);
}

void ClearPanelScript::pushMainMenuButton() { GC::m_GameController->setCurrentGameState(GC::GameState::MAIN_MENU); }
void ClearPanelScript::pushSelectLevelButton() { GC::m_GameController->setCurrentGameState(GC::GameState::SELECT_LEVEL); }
void ClearPanelScript::pushAdFree1HourButton() { panel::showRewardedAd1(); }
void ClearPanelScript::pushMoreGamesButton() { panel::openLink(Global::m_MoreGamesLink); }
void ClearPanelScript::pushWriteAReviewButton() { panel::openLink(Global::m_AppUrl); }
void ClearPanelScript::pushYoutubeButton() { panel::openLink(Global::m_YoutubeLink); }
void ClearPanelScript::pushTwitterButton() { panel::openLink(Global::m_TwitterLink); }
