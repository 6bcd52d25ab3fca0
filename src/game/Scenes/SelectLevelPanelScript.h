#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class SelectLevelPanelScript : public engine::Component {
public:
    int m_StageNum = 0;
    int m_CouldPlayStageNum = 0;
    void setInitialSettings();
};
