#include "game/Scenes/SelectLevelPanelScript.h"

#include <cstdint>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "game/Constants.h"
#include "game/GameControllerScript.h"
#include "game/Scenes/UiLayout.h"

void SelectLevelPanelScript::setInitialSettings() {
    GC& gc = *GC::m_GameController;
    gc.clearObjs();
    showCurrentStage();
    gc.loadStage(m_StageNum, 1);
}

void SelectLevelPanelScript::showCurrentStage() {
    const GC& gc = *GC::m_GameController;
    m_StageNum = gc.getStageNum(gc.m_Layout, gc.m_DifficultyStatus);
    m_CouldPlayStageNum = gc.getCouldPlayStageNum(gc.m_Layout, gc.m_DifficultyStatus);
    updateText();
    updateStepButtons();
}

void SelectLevelPanelScript::updateText() {
    m_ShownStageNum = m_StageNum;
    if (m_LevelNumText == nullptr) return;
    // In 64 bits: a stage counter from a save file may be the largest int.
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "LEVEL %lld", static_cast<long long>(m_StageNum) + 1);
    m_LevelNumText->text = buffer;
}

// The step buttons leave the text to this: it follows the stage on view, written only when
// the stage has changed.
void SelectLevelPanelScript::onFrame() {
    if (m_StageNum != m_ShownStageNum) updateText();
    updateStepButtons();
}

// The single steps wrap around the open stages; the steps of ten stop at the ends. A stage
// number from a damaged save may be near the ends of int: the sums are taken in 64 bits.
int SelectLevelPanelScript::previousStage() const { return m_StageNum <= 0 ? m_CouldPlayStageNum : m_StageNum - 1; }

int SelectLevelPanelScript::nextStage() const {
    const int64_t next = int64_t{m_StageNum} + 1;
    return next >= Constants::STAGE_NUM_MAX || next > m_CouldPlayStageNum ? 0 : static_cast<int>(next);
}

int SelectLevelPanelScript::previous2Stage() const { return int64_t{m_StageNum} - 10 < 0 ? 0 : m_StageNum - 10; }

int SelectLevelPanelScript::next2Stage() const {
    return int64_t{m_StageNum} + 10 > m_CouldPlayStageNum ? m_CouldPlayStageNum : m_StageNum + 10;
}

void SelectLevelPanelScript::pushPreviousButton() {
    m_StageNum = previousStage();
    GC::m_GameController->loadStage(m_StageNum, 1);
}

void SelectLevelPanelScript::pushNextButton() {
    m_StageNum = nextStage();
    GC::m_GameController->loadStage(m_StageNum, 1);
}

void SelectLevelPanelScript::pushPrevious2Button() {
    m_StageNum = previous2Stage();
    GC::m_GameController->loadStage(m_StageNum, 1);
}

void SelectLevelPanelScript::pushNext2Button() {
    m_StageNum = next2Stage();
    GC::m_GameController->loadStage(m_StageNum, 1);
}

namespace {
// Only the look: a dimmed button still takes presses and does what it always did.
void dimIf(engine::GameObject* button, bool dimmed) {
    if (button == nullptr) return;
    const UiColour face = dimmed ? UI_DIMMED_BUTTON_COLOUR
                                 : UiColour{UI_BUTTON_COLOUR[0], UI_BUTTON_COLOUR[1], UI_BUTTON_COLOUR[2], 1.0f};
    const UiColour label = dimmed ? UI_DIMMED_LABEL_COLOUR : UI_WHITE;
    if (auto* image = button->getComponent<engine::Image>()) image->color = {face.r, face.g, face.b, face.a};
    if (auto* text = button->getComponent<engine::Text>()) text->color = {label.r, label.g, label.b, label.a};
}
}  // namespace

void SelectLevelPanelScript::updateStepButtons() {
    dimIf(m_PreviousButton, previousStage() == m_StageNum);
    dimIf(m_NextButton, nextStage() == m_StageNum);
    dimIf(m_Previous2Button, previous2Stage() == m_StageNum);
    dimIf(m_Next2Button, next2Stage() == m_StageNum);
}

// The chosen stage becomes the current stage of the active mode; it reaches the save files
// with the next save of the stage counters.
void SelectLevelPanelScript::pushStartButton() {
    GC& gc = *GC::m_GameController;
    if (int* slot = GC::stageNumSlot(gc.m_Layout, gc.m_DifficultyStatus)) *slot = m_StageNum;
    gc.loadStage(m_StageNum);
    gc.setCurrentGameState(GC::GameState::PLAY_____START);
}

void SelectLevelPanelScript::pushBackButton() {
    GC::m_GameController->setCurrentGameState(GC::GameState::SELECT_LAYOUT);
}
