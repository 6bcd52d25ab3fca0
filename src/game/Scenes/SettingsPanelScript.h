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
    int m_CursorIndex = 0;
    // Read by the touch control on every touch; restored from and written to the save files.
    static int m_ControlTypeIndex;
    int m_LastControlTypeIndex = 0;

    void setInitialSettings();
    void setControlTypeIndexAndCursorPos(int _controlTypeIndex);

    void pushControl0Button();
    void pushControl1Button();
    void pushBackButton();
};
