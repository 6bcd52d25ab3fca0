#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

// The choice of control type: 0 puts the racket under the finger, 1 moves it by twice the
// finger's sideways travel.
class SettingsPanelScript : public engine::Component {
public:
    engine::GameObject* m_Control0ButtonCursor = nullptr;
    engine::GameObject* m_Control1ButtonCursor = nullptr;
    engine::GameObject* m_ReduceMotionButton = nullptr;
    engine::GameObject* m_VibrationButton = nullptr;
    int m_CursorIndex = 0;
    // Read by the touch control on every touch; restored from and written to the save files.
    static int m_ControlTypeIndex;
    // 1 keeps the screen still: no shake, flashes or bursts. Its own save file; 0 by default.
    static int m_ReduceMotionFlag;
    // 1 buzzes the phone or the game controller when a life is lost and an item caught. Its
    // own save file; 1 by default.
    static int m_VibrationFlag;
    int m_LastControlTypeIndex = 0;

    void setInitialSettings();
    void setControlTypeIndexAndCursorPos(int _controlTypeIndex);

    void pushControl0Button();
    void pushControl1Button();
    void pushBackButton();
    // Each switches its setting and saves it at once, in a file of its own.
    void pushReduceMotionButton();
    void pushVibrationButton();
    // The toggles' faces say their state.
    void updateToggleLabels();
};
