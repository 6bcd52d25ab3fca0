#include "game/Scenes/SettingsPanelScript.h"

#include "game/GameControllerScript.h"
#include "game/Scenes/PanelCommon.h"

int SettingsPanelScript::m_ControlTypeIndex = 0;

void SettingsPanelScript::setInitialSettings() {
    GC::m_GameController->clearObjs();
    m_LastControlTypeIndex = m_ControlTypeIndex;
    setControlTypeIndexAndCursorPos(m_ControlTypeIndex);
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
