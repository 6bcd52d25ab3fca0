/*
 * Shows how much of each difficulty the player has opened and passes a chosen difficulty on to the
 * layout panel. Entry clears the field's objects, sums the highest-playable counters of the four
 * layouts for each difficulty, turns the sums into percentages and writes them to the button
 * texts. A press stores the difficulty twice, as the arrow position here and as m_Difficulty in
 * the layout panel, and then changes the game state. The arrow position doubles as the memory of
 * the last choice, from which the last played button is pressed again.
 */
#include "game/Scenes/SelectDifficultyPanelScript.h"

#include <string>

#include "engine/Ui.h"
#include "game/GameControllerScript.h"
#include "game/Scenes/PanelCommon.h"
#include "game/Scenes/SelectLayoutPanelScript.h"

namespace {

// Four counters from save files can pass the int range together.
int64_t sumOfHighestPlayable(GC::Difficulty difficulty) {
    int64_t sum = 0;
    for (GC::Layout layout : {GC::Layout::MORE_BRICKS, GC::Layout::HARD, GC::Layout::NORMAL, GC::Layout::EASY}) {
        // The slot is dereferenced directly, so each pair asked for here must be one that has a
        // counter.
        sum += *GC::couldPlayStageNumSlot(layout, difficulty);
    }
    return sum;
}

void showPercentage(engine::Text* text, int percentage) {
    if (text != nullptr) text->text = std::to_string(percentage) + "%";
}

}  // namespace

// Four layouts times the last stage index: a difficulty counts as done when every set is
// open to its last stage, which is why 428 and not 432.
int SelectDifficultyPanelScript::clearedPercentage(int64_t _sum) {
    // Sums beyond 428, which a damaged save can give, also end here as 100. Below that the cast
    // cuts off the fraction: 427 gives 99.77 and shows 99, so 100 can't appear early.
    if (_sum > 427) return 100;
    return static_cast<int>(static_cast<float>(_sum) * 100.0f / 428.0f);
}

void SelectDifficultyPanelScript::setInitialSettings() {
    GC::m_GameController->clearObjs();
    showProgress();
}

void SelectDifficultyPanelScript::showProgress() {
    m_ClearedPercentage_ExtremelyEasy = clearedPercentage(sumOfHighestPlayable(GC::Difficulty::EXTREMELY_EASY));
    m_ClearedPercentage_VeryEasy = clearedPercentage(sumOfHighestPlayable(GC::Difficulty::EASY));
    m_ClearedPercentage_Classic = clearedPercentage(sumOfHighestPlayable(GC::Difficulty::NORMAL));
    // The texts are written from the three fields, so those must be worked out first.
    updateTexts();
    setArrows();
}

void SelectDifficultyPanelScript::updateTexts() {
    showPercentage(m_NormalButtonPercentageText, m_ClearedPercentage_Classic);
    showPercentage(m_VeryEasyButtonPercentageText, m_ClearedPercentage_VeryEasy);
    showPercentage(m_ExtremelyEasyButtonPercentageText, m_ClearedPercentage_ExtremelyEasy);
}

// A position outside the enumeration (a damaged save) leaves the arrows as they are.
void SelectDifficultyPanelScript::setArrows() {
    const int pos = static_cast<int>(m_LastPlayedArrowPos);
    if (pos < 0 || pos > 2) return;
    panel::setVisible(m_NormalButtonArrow, m_LastPlayedArrowPos == LastPlayedArrowPos::CLASSIC);
    panel::setVisible(m_VeryEasyButtonArrow, m_LastPlayedArrowPos == LastPlayedArrowPos::VERY_EASY);
    panel::setVisible(m_ExtremelyEasyButtonArrow, m_LastPlayedArrowPos == LastPlayedArrowPos::EXTREMELY_EASY);
}

SelectDifficultyPanelScript::LastPlayedArrowPos SelectDifficultyPanelScript::arrowFor(GC::Difficulty difficulty) {
    switch (difficulty) {
        case GC::Difficulty::EASY: return LastPlayedArrowPos::VERY_EASY;
        case GC::Difficulty::EXTREMELY_EASY: return LastPlayedArrowPos::EXTREMELY_EASY;
        // NORMAL lands here, and so does a value outside the enumeration.
        default: return LastPlayedArrowPos::CLASSIC;
    }
}

// The mode itself is set only when a layout is chosen; here the difficulty is handed on.
void SelectDifficultyPanelScript::markChosen(GC::Difficulty difficulty) {
    // Both are set together: the arrow says what to show and replay, the layout panel's copy says
    // which counters it reads and which mode it starts.
    m_LastPlayedArrowPos = arrowFor(difficulty);
    GC::m_GameController->m_SelectLayoutPanel->m_Difficulty = difficulty;
}

void SelectDifficultyPanelScript::choose(GC::Difficulty difficulty) {
    markChosen(difficulty);
    GC::m_GameController->setCurrentGameState(GC::GameState::SELECT_LAYOUT);
}

void SelectDifficultyPanelScript::pushNormalButton() { choose(GC::Difficulty::NORMAL); }
void SelectDifficultyPanelScript::pushVeryEasyButton() { choose(GC::Difficulty::EASY); }
void SelectDifficultyPanelScript::pushExtremelyEasyButton() { choose(GC::Difficulty::EXTREMELY_EASY); }
void SelectDifficultyPanelScript::pushBackButton() {
    GC::m_GameController->setCurrentGameState(GC::GameState::MAIN_MENU);
}

GC::Difficulty SelectDifficultyPanelScript::lastPlayedDifficulty() const {
    switch (m_LastPlayedArrowPos) {
        case LastPlayedArrowPos::VERY_EASY: return GC::Difficulty::EASY;
        case LastPlayedArrowPos::EXTREMELY_EASY: return GC::Difficulty::EXTREMELY_EASY;
        default: return GC::Difficulty::NORMAL;
    }
}

void SelectDifficultyPanelScript::pushLastPlayedButton() {
    // Pressing the real button's method keeps this shortcut on the same path as a tap: mark, hand
    // over, change state.
    switch (lastPlayedDifficulty()) {
        case GC::Difficulty::EASY: pushVeryEasyButton(); break;
        case GC::Difficulty::EXTREMELY_EASY: pushExtremelyEasyButton(); break;
        default: pushNormalButton(); break;
    }
}
