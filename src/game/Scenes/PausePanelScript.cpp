#include "game/Scenes/PausePanelScript.h"

#include "game/GameControllerScript.h"
#include "game/Global.h"
#include "game/Scenes/PanelCommon.h"

// Back to the state left for the pause, with that state's time scale: a pause from the
// touch wait resumes still waiting for the launch.
void PausePanelScript::pushResumeButton() {
    GC& gc = *GC::m_GameController;
    gc.setCurrentGameState(gc.m_PreviousGameState);
}

void PausePanelScript::pushMainMenuButton() { GC::m_GameController->setCurrentGameState(GC::GameState::MAIN_MENU); }

void PausePanelScript::pushSelectLevelButton() {
    GC::m_GameController->setCurrentGameState(GC::GameState::SELECT_LEVEL);
}

void PausePanelScript::pushAdFree1HourButton() {
    panel::showRewardedAd1();
}

void PausePanelScript::pushMoreGamesButton() { panel::openLink(Global::m_MoreGamesLink); }
void PausePanelScript::pushWriteAReviewButton() { panel::openLink(Global::m_AppUrl); }
void PausePanelScript::pushYoutubeButton() { panel::openLink(Global::m_YoutubeLink); }
void PausePanelScript::pushTwitterButton() { panel::openLink(Global::m_TwitterLink); }
