#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class PlayPanelScript : public engine::Component {
public:
    engine::GameObject* m_GetItemButton = nullptr;
    int m_GetItemShowFlag = 0;
    float m_CountForGetItemButtonShow = 0.0f;
    void setInitialSettings();
    void resetGetItemButton();
};
