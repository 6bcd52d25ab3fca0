#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class SettingsPanelScript : public engine::Component {
public:
    static int m_ControlTypeIndex;
    void setInitialSettings();
};
