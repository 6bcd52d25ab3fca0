/*
 * Fills in the figures of a cleared stage and turns button presses into game states, links or a
 * rewarded ad. The figures come from Effects and the stage's identity from the game controller, so
 * setInitialSettings() has to run while both still describe the cleared stage, before
 * pushNextLevelButton() moves the controller on. The controller is used unchecked and must exist;
 * without Effects the texts are left as they were.
 */
#include "game/Scenes/ClearPanelScript.h"

#include <cstdio>

#include "engine/Ui.h"
#include "game/Effects/Effects.h"
#include "game/GameControllerScript.h"
#include "game/Global.h"
#include "game/SaveController/BestTimes.h"
#include "game/Scenes/PanelCommon.h"

namespace {
// A text that isn't wired up is skipped, so the panel works with some of them missing.
void write(engine::Text* text, const char* value) {
    if (text != nullptr) text->text = value;
}
}  // namespace

// Each clear state sets what is shown; the figures are written once, as the clear begins.
void ClearPanelScript::setInitialSettings() { showFigures(); }

// A continued stage's time counts from the continue, so it shows but is no record.
void ClearPanelScript::showFigures() {
    const Effects* effects = Effects::instance();
    if (effects == nullptr) return;
    const StageFigures& figures = effects->figures();
    const GC& gc = *GC::m_GameController;
    const int layout = static_cast<int>(gc.m_Layout);
    const int difficulty = static_cast<int>(gc.m_DifficultyStatus);
    const int stage = gc.getStageNum(gc.m_Layout, gc.m_DifficultyStatus);
    BestTimes& best = BestTimes::instance();
    // The && keeps a time that doesn't cover the whole stage from reaching recordClear() at all.
    const bool newBest = figures.wholeStage() && best.recordClear(layout, difficulty, stage, figures.frames());

    char time[24];
    char line[48];
    StageFigures::formatTime(figures.frames(), time, sizeof(time));
    std::snprintf(line, sizeof(line), "TIME %s", time);
    write(m_TimeText, line);
    std::snprintf(line, sizeof(line), "BLOCKS %lld", figures.blocksBroken());
    write(m_BlocksText, line);
    std::snprintf(line, sizeof(line), "MOST BALLS %d", figures.mostBalls());
    write(m_MostBallsText, line);
    // Looked up even when nothing was recorded, so a continued stage still shows the time to beat.
    // Zero or less means there is none yet.
    const int bestFrames = best.record(layout, difficulty, stage).frames;
    if (newBest) {
        write(m_BestText, NEW_BEST);
    } else if (bestFrames > 0) {
        StageFigures::formatTime(bestFrames, time, sizeof(time));
        std::snprintf(line, sizeof(line), "BEST %s", time);
        write(m_BestText, line);
    } else {
        // Emptied, or the line of an earlier clear would stay on screen.
        write(m_BestText, "");
    }
}

void ClearPanelScript::clearAllButtons() {
    // Hides the picture and the buttons only; the four figure texts are not touched here.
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
    // The stage moves on first, so that PLAY_____START is entered with the new stage already set.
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
