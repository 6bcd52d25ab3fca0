/*
 * Answers the buttons of the panel after a lost stage. Some hand the game controller its next
 * state, while the others only call the shared panel helpers for links and ads and set no state
 * here. The controller must be in place before a state-changing button is pressed.
 */
#include "game/Scenes/GameOverPanelScript.h"

#include "game/GameControllerScript.h"
#include "game/Global.h"
#include "game/Scenes/PanelCommon.h"

// The state entry hides every element right after this, so the ad-free button shows only
// once the menu state decides again.
void GameOverPanelScript::setInitialSettings() { panel::setVisible(m_AdFree1HourButton, panel::rewardAd1Ready()); }

// Hides the picture along with the buttons. An element added to the panel has to join this list,
// or it stays up from one state into the next.
void GameOverPanelScript::clearAllButtons() {
    for (engine::GameObject* o : {m_GameOverPicture, m_CloseButton, m_MoreGamesButton, m_AdFree1HourButton, m_WriteAReviewButton,
                                  m_MainMenuButton, m_SelectLevelButton, m_RestartButton, m_TwitterButton, m_YoutubeButton}) {
        panel::setVisible(o, false);
    }
}

void GameOverPanelScript::pushCloseButton() {
    // The ad is told to close before the state changes, so the menu state begins with that already
    // asked for.
    panel::closeRectangleAd();
    GC::m_GameController->setCurrentGameState(GC::GameState::GAME_OVER_____SHOW_MENU);
}

// Plays the same stage of the active mode again.
void GameOverPanelScript::pushRestartButton() {
    GC& gc = *GC::m_GameController;
    // Runs before the state change, so that play starts on a stage already reset.
    gc.restartProcess();
    gc.setCurrentGameState(GC::GameState::PLAY_____START);
}

void GameOverPanelScript::pushMainMenuButton() { GC::m_GameController->setCurrentGameState(GC::GameState::MAIN_MENU); }
void GameOverPanelScript::pushSelectLevelButton() { GC::m_GameController->setCurrentGameState(GC::GameState::SELECT_LEVEL); }
void GameOverPanelScript::pushAdFree1HourButton() { panel::showRewardedAd1(); }
void GameOverPanelScript::pushMoreGamesButton() { panel::openLink(Global::m_MoreGamesLink); }
void GameOverPanelScript::pushWriteAReviewButton() { panel::openLink(Global::m_AppUrl); }
void GameOverPanelScript::pushYoutubeButton() { panel::openLink(Global::m_YoutubeLink); }
void GameOverPanelScript::pushTwitterButton() { panel::openLink(Global::m_TwitterLink); }
