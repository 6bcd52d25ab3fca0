/*
 * Shows how many stages are open in each layout for the difficulty handed over in m_Difficulty,
 * and starts the game mode once a layout is picked. Entry clears the field's objects, reads the
 * four counters for that difficulty and writes the numbers and the arrow. A press moves the arrow,
 * sets the mode from the layout and m_Difficulty, and goes on to the level panel. The difficulty
 * must therefore be in place before showProgress or a button press, or the numbers and the mode
 * belong to the wrong one.
 */
#include "game/Scenes/SelectLayoutPanelScript.h"

#include <string>

#include "engine/Ui.h"
#include "game/Constants.h"
#include "game/Scenes/PanelCommon.h"

namespace {
void showClearedNum(engine::Text* text, int64_t clearedNum) {
    // The total is the same for every layout, so only the left number varies.
    if (text != nullptr) text->text = std::to_string(clearedNum) + "/" + std::to_string(Constants::STAGE_NUM_MAX);
}
}  // namespace

void SelectLayoutPanelScript::setInitialSettings() {
    GC::m_GameController->clearObjs();
    showProgress();
}

void SelectLayoutPanelScript::showProgress() {
    const int d = static_cast<int>(m_Difficulty);
    // An unknown difficulty shows the numbers computed last once more.
    if (d >= 0 && d <= 2) {
        // In 64 bits: a counter from a save file may be the largest int.
        m_ClearedNum_MoreBricks = int64_t{*GC::couldPlayStageNumSlot(GC::Layout::MORE_BRICKS, m_Difficulty)} + 1;
        // The counter is the 0-based index of the highest open stage, so one more is the number of
        // open stages: a counter of 0 shows as 1, a counter of 11 as 12.
        m_ClearedNum_Hard = int64_t{*GC::couldPlayStageNumSlot(GC::Layout::HARD, m_Difficulty)} + 1;
        m_ClearedNum_Normal = int64_t{*GC::couldPlayStageNumSlot(GC::Layout::NORMAL, m_Difficulty)} + 1;
        m_ClearedNum_Easy = int64_t{*GC::couldPlayStageNumSlot(GC::Layout::EASY, m_Difficulty)} + 1;
    }
    showClearedNum(m_MoreBricksButtonClearedNumText, m_ClearedNum_MoreBricks);
    showClearedNum(m_HardButtonClearedNumText, m_ClearedNum_Hard);
    showClearedNum(m_NormalButtonClearedNumText, m_ClearedNum_Normal);
    showClearedNum(m_EasyButtonClearedNumText, m_ClearedNum_Easy);
    setArrows();
}

// A position outside the enumeration (a damaged save) leaves the arrows as they are.
void SelectLayoutPanelScript::setArrows() {
    const int pos = static_cast<int>(m_LastPlayedArrowPos);
    if (pos < 0 || pos > 3) return;
    panel::setVisible(m_MoreBricksButtonArrow, m_LastPlayedArrowPos == LastPlayedArrowPos::MORE_BRICKS);
    panel::setVisible(m_HardButtonArrow, m_LastPlayedArrowPos == LastPlayedArrowPos::HARD);
    panel::setVisible(m_NormalButtonArrow, m_LastPlayedArrowPos == LastPlayedArrowPos::NORMAL);
    panel::setVisible(m_EasyButtonArrow, m_LastPlayedArrowPos == LastPlayedArrowPos::EASY);
}

// The two enumerations differ in order, so the values are matched by name; a cast would put the
// arrow on another button. lastPlayedLayout is the way back and has to be kept in step.
SelectLayoutPanelScript::LastPlayedArrowPos SelectLayoutPanelScript::arrowFor(GC::Layout layout) {
    switch (layout) {
        case GC::Layout::MORE_BRICKS: return LastPlayedArrowPos::MORE_BRICKS;
        case GC::Layout::HARD: return LastPlayedArrowPos::HARD;
        case GC::Layout::EASY: return LastPlayedArrowPos::EASY;
        default: return LastPlayedArrowPos::NORMAL;
    }
}

void SelectLayoutPanelScript::markChosen(GC::Layout layout) { m_LastPlayedArrowPos = arrowFor(layout); }

void SelectLayoutPanelScript::choose(GC::Layout _layout) {
    markChosen(_layout);
    GC& gc = *GC::m_GameController;
    // The level panel looks up its stage counters by the active mode, so the mode is set before
    // the state changes to SELECT_LEVEL.
    gc.mySetGameMode(_layout, m_Difficulty);
    gc.setCurrentGameState(GC::GameState::SELECT_LEVEL);
}

void SelectLayoutPanelScript::pushMoreBricksButton() { choose(GC::Layout::MORE_BRICKS); }
void SelectLayoutPanelScript::pushHardButton() { choose(GC::Layout::HARD); }
void SelectLayoutPanelScript::pushNormalButton() { choose(GC::Layout::NORMAL); }
void SelectLayoutPanelScript::pushEasyButton() { choose(GC::Layout::EASY); }
void SelectLayoutPanelScript::pushBackButton() {
    GC::m_GameController->setCurrentGameState(GC::GameState::SELECT_DIFFICULTY);
}

GC::Layout SelectLayoutPanelScript::lastPlayedLayout() const {
    switch (m_LastPlayedArrowPos) {
        case LastPlayedArrowPos::MORE_BRICKS: return GC::Layout::MORE_BRICKS;
        case LastPlayedArrowPos::HARD: return GC::Layout::HARD;
        case LastPlayedArrowPos::EASY: return GC::Layout::EASY;
        default: return GC::Layout::NORMAL;
    }
}

void SelectLayoutPanelScript::pushLastPlayedButton() {
    // Goes through the push methods, so the mode and the state are set just as a tap sets them.
    switch (lastPlayedLayout()) {
        case GC::Layout::MORE_BRICKS: pushMoreBricksButton(); break;
        case GC::Layout::HARD: pushHardButton(); break;
        case GC::Layout::EASY: pushEasyButton(); break;
        default: pushNormalButton(); break;
    }
}
