#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class SelectDifficultyPanelScript : public engine::Component {
public:
    void setInitialSettings();
};
