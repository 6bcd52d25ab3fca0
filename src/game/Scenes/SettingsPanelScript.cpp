#include "game/Scenes/SettingsPanelScript.h"

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "game/GameControllerScript.h"
#include "game/SaveController/SaveController.h"
#include "game/Scenes/PanelCommon.h"

int SettingsPanelScript::m_ControlTypeIndex = 0;
int SettingsPanelScript::m_ReduceMotionFlag = 0;
int SettingsPanelScript::m_VibrationFlag = 1;

void SettingsPanelScript::setInitialSettings() {
    GC::m_GameController->clearObjs();
    m_LastControlTypeIndex = m_ControlTypeIndex;
    setControlTypeIndexAndCursorPos(m_ControlTypeIndex);
    updateToggleLabels();
}

// Any value but 1 counts as type 0 for the cursor, so a damaged save still shows a choice.
void SettingsPanelScript::setControlTypeIndexAndCursorPos(int _controlTypeIndex) {
    m_ControlTypeIndex = _controlTypeIndex;
    const bool type1 = _controlTypeIndex == 1;
    m_CursorIndex = type1 ? 1 : 0;
    panel::setVisible(m_Control1ButtonCursor, type1);
    panel::setVisible(m_Control0ButtonCursor, !type1);
}

void SettingsPanelScript::pushControl0Button() { setControlTypeIndexAndCursorPos(0); }
void SettingsPanelScript::pushControl1Button() { setControlTypeIndexAndCursorPos(1); }
void SettingsPanelScript::pushBackButton() { GC::m_GameController->setCurrentGameState(GC::GameState::MAIN_MENU); }

namespace {
void label(engine::GameObject* button, const char* text) {
    engine::Text* t = button != nullptr ? button->getComponent<engine::Text>() : nullptr;
    if (t != nullptr) t->text = text;
}
}  // namespace

void SettingsPanelScript::updateToggleLabels() {
    label(m_ReduceMotionButton, m_ReduceMotionFlag != 0 ? "REDUCE MOTION: ON" : "REDUCE MOTION: OFF");
    label(m_VibrationButton, m_VibrationFlag != 0 ? "VIBRATION: ON" : "VIBRATION: OFF");
}

void SettingsPanelScript::pushReduceMotionButton() {
    m_ReduceMotionFlag = m_ReduceMotionFlag != 0 ? 0 : 1;
    SaveController::instance().saveReduceMotion();
    updateToggleLabels();
}

void SettingsPanelScript::pushVibrationButton() {
    m_VibrationFlag = m_VibrationFlag != 0 ? 0 : 1;
    SaveController::instance().saveVibration();
    updateToggleLabels();
}
