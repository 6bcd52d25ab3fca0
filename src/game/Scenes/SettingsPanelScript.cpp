/*
 * Lets the player pick the control type and change the saved options, and keeps the panel's faces
 * in step with them. The values themselves live outside the panel object, in the static control
 * type and the PlayerOptions globals, so the widgets are only a view that is rewritten on entry
 * and after a change. An option change goes one way: set the global, call the matching save
 * method, then refresh the texts. The control type is different, as its setter moves the cursor
 * and saves nothing itself.
 */
#include "game/Scenes/SettingsPanelScript.h"

#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "game/GameControllerScript.h"
#include "game/PlayerOptions.h"
#include "game/SaveController/SaveController.h"
#include "game/Scenes/PanelCommon.h"

int SettingsPanelScript::m_ControlTypeIndex = 0;

void SettingsPanelScript::setInitialSettings() {
    GC::m_GameController->clearObjs();
    m_LastControlTypeIndex = m_ControlTypeIndex;
    // Passing the current value back in changes no setting; it is done to place the two cursors.
    setControlTypeIndexAndCursorPos(m_ControlTypeIndex);
    updateOptionTexts();
}

// Any value but 1 counts as type 0 for the cursor, so a damaged save still shows a choice.
void SettingsPanelScript::setControlTypeIndexAndCursorPos(int _controlTypeIndex) {
    // The value is stored as given, even if it is neither 0 nor 1; only the cursor is folded to
    // one of the two.
    m_ControlTypeIndex = _controlTypeIndex;
    const bool type1 = _controlTypeIndex == 1;
    m_CursorIndex = type1 ? 1 : 0;
    panel::setVisible(m_Control1ButtonCursor, type1);
    panel::setVisible(m_Control0ButtonCursor, !type1);
}

namespace {
void setInteractable(engine::GameObject* object, bool interactable) {
    if (object == nullptr) return;
    if (engine::Button* button = object->getComponent<engine::Button>()) button->interactable = interactable;
}

void label(engine::GameObject* button, const char* text) {
    engine::Text* t = button != nullptr ? button->getComponent<engine::Text>() : nullptr;
    if (t != nullptr) t->text = text;
}
}  // namespace

void SettingsPanelScript::updateOptionTexts() {
    const int drag = PlayerOptions::g_DragSensitivity;
    if (m_DragSensitivityText != nullptr) {
        char text[16];
        // The sensitivity is held in hundredths, and the padding keeps the zero in the second
        // part: 205 shows as 2.05, not 2.5.
        std::snprintf(text, sizeof text, "%d.%02d", drag / 100, drag % 100);
        m_DragSensitivityText->text = text;
    }
    if (m_BlockPatternsButtonText != nullptr) {
        m_BlockPatternsButtonText->text = PlayerOptions::g_BlockPatterns != 0 ? "BLOCK PATTERNS: ON" : "BLOCK PATTERNS: OFF";
    }
    // The ends of the range show as buttons that can't be pressed.
    setInteractable(m_DragSensitivityDownButton, drag > PlayerOptions::DRAG_SENSITIVITY_MIN);
    // Each button is tested against its own end, so at the maximum the down button still works,
    // and the other way round at the minimum.
    setInteractable(m_DragSensitivityUpButton, drag < PlayerOptions::DRAG_SENSITIVITY_MAX);
    label(m_ReduceMotionButton, PlayerOptions::g_ReduceMotion != 0 ? "REDUCE MOTION: ON" : "REDUCE MOTION: OFF");
    label(m_VibrationButton, PlayerOptions::g_Vibration != 0 ? "VIBRATION: ON" : "VIBRATION: OFF");
    label(m_MusicButton, PlayerOptions::g_Music != 0 ? "MUSIC: ON" : "MUSIC: OFF");
    label(m_AimLineButton, PlayerOptions::g_AimLine != 0 ? "AIM LINE: ON" : "AIM LINE: OFF");
}

void SettingsPanelScript::setDragSensitivity(int value) {
    // A step that leaves the value where it was returns here, so no file is written for it.
    if (value == PlayerOptions::g_DragSensitivity) return;
    PlayerOptions::g_DragSensitivity = value;
    SaveController::instance().saveDragSensitivity();
    updateOptionTexts();
}

void SettingsPanelScript::pushControl0Button() { setControlTypeIndexAndCursorPos(0); }
void SettingsPanelScript::pushControl1Button() { setControlTypeIndexAndCursorPos(1); }
void SettingsPanelScript::pushDragSensitivityDownButton() {
    setDragSensitivity(PlayerOptions::stepDragSensitivity(PlayerOptions::g_DragSensitivity, -1));
}
void SettingsPanelScript::pushDragSensitivityUpButton() {
    setDragSensitivity(PlayerOptions::stepDragSensitivity(PlayerOptions::g_DragSensitivity, 1));
}
// A switch of the settings: turned over, saved in its own file at once, and said on its face.
void SettingsPanelScript::flip(int& option, void (SaveController::*saveIt)()) {
    // Any value but 0 counts as on and turns to 0, so a switch holding 7 becomes 0 and then 1. The
    // global must change before the save call, which is handed no value.
    option = option != 0 ? 0 : 1;
    (SaveController::instance().*saveIt)();
    updateOptionTexts();
}

// The blocks of the main menu and of the next stage loaded take the new look.
void SettingsPanelScript::pushBlockPatternsButton() {
    flip(PlayerOptions::g_BlockPatterns, &SaveController::saveBlockPatterns);
}
void SettingsPanelScript::pushBackButton() { GC::m_GameController->setCurrentGameState(GC::GameState::MAIN_MENU); }

void SettingsPanelScript::pushReduceMotionButton() {
    flip(PlayerOptions::g_ReduceMotion, &SaveController::saveReduceMotion);
}

void SettingsPanelScript::pushVibrationButton() { flip(PlayerOptions::g_Vibration, &SaveController::saveVibration); }

void SettingsPanelScript::pushMusicButton() { flip(PlayerOptions::g_Music, &SaveController::saveMusic); }

void SettingsPanelScript::pushAimLineButton() { flip(PlayerOptions::g_AimLine, &SaveController::saveAimLine); }
