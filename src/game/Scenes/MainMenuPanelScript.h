#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class MainMenuPanelScript : public engine::Component {
public:
    void setInitialSettings();
};
