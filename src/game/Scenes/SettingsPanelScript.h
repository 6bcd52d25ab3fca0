#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class SaveController;

// The choice of control type: 0 puts the racket under the finger, 1 moves it by the
// finger's sideways travel times the drag sensitivity (twice, unless the player changed it).
class SettingsPanelScript : public engine::Component {
public:
    engine::GameObject* m_Control0ButtonCursor = nullptr;
    engine::GameObject* m_Control1ButtonCursor = nullptr;
    int m_CursorIndex = 0;
    // Read by the touch control on every touch; restored from and written to the save files.
    static int m_ControlTypeIndex;
    int m_LastControlTypeIndex = 0;

    // The player's options (PlayerOptions): each is saved as soon as it is changed.
    engine::Text* m_DragSensitivityText = nullptr;
    engine::GameObject* m_DragSensitivityDownButton = nullptr;
    engine::GameObject* m_DragSensitivityUpButton = nullptr;
    // Switches that say their state on their face.
    engine::GameObject* m_ReduceMotionButton = nullptr;
    engine::GameObject* m_VibrationButton = nullptr;
    engine::GameObject* m_AimLineButton = nullptr;
    engine::Text* m_BlockPatternsButtonText = nullptr;
    engine::GameObject* m_MusicButton = nullptr;

    void setInitialSettings();
    void setControlTypeIndexAndCursorPos(int _controlTypeIndex);
    void updateOptionTexts();

    void pushControl0Button();
    void pushControl1Button();
    void pushDragSensitivityDownButton();
    void pushDragSensitivityUpButton();
    void pushBlockPatternsButton();
    void pushBackButton();
    // Each switches its option and saves it at once, in a file of its own.
    void pushReduceMotionButton();
    void pushVibrationButton();
    void pushMusicButton();
    void pushAimLineButton();

private:
    void flip(int& option, void (SaveController::*saveIt)());
    void setDragSensitivity(int value);
};
