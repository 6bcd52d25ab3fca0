/*
 * Runs the panel that ends a lost stage. When the game over begins, it offers the share reached to
 * the stored records and writes it beside the best one. The button handlers then move the game
 * controller to another state or call a shared panel helper for adverts and links.
 */
#include "game/Scenes/GameOverPanelScript.h"

#include <cstdio>

#include "engine/Ui.h"
#include "game/Effects/Effects.h"
#include "game/GameControllerScript.h"
#include "game/Global.h"
#include "game/SaveController/BestTimes.h"
#include "game/Scenes/PanelCommon.h"

// The state entry hides every element right after this, so the ad-free button shows only
// once the menu state decides again. The share is written once, as the game over begins.
void GameOverPanelScript::setInitialSettings() {
    panel::setVisible(m_AdFree1HourButton, panel::rewardAd1Ready());
    showShare();
}

void GameOverPanelScript::showShare() {
    const Effects* effects = Effects::instance();
    // Without an Effects instance there are no figures, so both texts keep what they held and no
    // record is touched.
    if (effects == nullptr) return;
    const GC& gc = *GC::m_GameController;
    const int layout = static_cast<int>(gc.m_Layout);
    const int difficulty = static_cast<int>(gc.m_DifficultyStatus);
    const int stage = gc.getStageNum(gc.m_Layout, gc.m_DifficultyStatus);
    const int share = effects->figures().sharePercent();
    BestTimes& best = BestTimes::instance();
    // Runs before the best is read back below, so that line is written from the records after this
    // share was offered to them.
    const bool newBest = best.recordShare(layout, difficulty, stage, share);
    char line[48];
    std::snprintf(line, sizeof(line), "%d%% CLEARED", share);
    if (m_ClearedText != nullptr) m_ClearedText->text = line;
    // The doubled percent sign prints one: 72 gives "BEST 72%", or "NEW BEST 72%" when recordShare
    // returned true.
    std::snprintf(line, sizeof(line), newBest ? "NEW BEST %d%%" : "BEST %d%%",
                  static_cast<int>(best.record(layout, difficulty, stage).share));
    if (m_BestShareText != nullptr) m_BestShareText->text = line;
}

// Hides the picture and the nine buttons; the two share texts are not in the list.
void GameOverPanelScript::clearAllButtons() {
    for (engine::GameObject* o : {m_GameOverPicture, m_CloseButton, m_MoreGamesButton, m_AdFree1HourButton, m_WriteAReviewButton,
                                  m_MainMenuButton, m_SelectLevelButton, m_RestartButton, m_TwitterButton, m_YoutubeButton}) {
        panel::setVisible(o, false);
    }
}

void GameOverPanelScript::pushCloseButton() {
    panel::closeRectangleAd();
    GC::m_GameController->setCurrentGameState(GC::GameState::GAME_OVER_____SHOW_MENU);
}

// Plays the same stage of the active mode again.
void GameOverPanelScript::pushRestartButton() {
    GC& gc = *GC::m_GameController;
    // Comes before the state change, so PLAY_____START is entered after restartProcess has run.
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
