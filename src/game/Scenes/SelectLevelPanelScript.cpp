#include "game/Scenes/SelectLevelPanelScript.h"

#include <cstdint>
#include <cstdio>

#include "engine/Ui.h"
#include "game/Constants.h"
#include "game/GameControllerScript.h"

void SelectLevelPanelScript::setInitialSettings() {
    GC& gc = *GC::m_GameController;
    gc.clearObjs();
    m_StageNum = gc.getStageNum(gc.m_Layout, gc.m_DifficultyStatus);
    m_CouldPlayStageNum = gc.getCouldPlayStageNum(gc.m_Layout, gc.m_DifficultyStatus);
    gc.loadStage(m_StageNum, 1);
    updateText();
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
}

// The single steps wrap around the open stages; the steps of ten stop at the ends.
void SelectLevelPanelScript::pushPreviousButton() {
    m_StageNum = m_StageNum <= 0 ? m_CouldPlayStageNum : m_StageNum - 1;
    GC::m_GameController->loadStage(m_StageNum, 1);
}

void SelectLevelPanelScript::pushNextButton() {
    const int64_t next = int64_t{m_StageNum} + 1;
    m_StageNum = next >= Constants::STAGE_NUM_MAX || next > m_CouldPlayStageNum ? 0 : static_cast<int>(next);
    GC::m_GameController->loadStage(m_StageNum, 1);
}

void SelectLevelPanelScript::pushPrevious2Button() {
    m_StageNum = int64_t{m_StageNum} - 10 < 0 ? 0 : m_StageNum - 10;
    GC::m_GameController->loadStage(m_StageNum, 1);
}

void SelectLevelPanelScript::pushNext2Button() {
    m_StageNum = int64_t{m_StageNum} + 10 > m_CouldPlayStageNum ? m_CouldPlayStageNum : m_StageNum + 10;
    GC::m_GameController->loadStage(m_StageNum, 1);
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
