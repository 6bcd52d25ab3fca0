#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class SelectLayoutPanelScript : public engine::Component {
public:
    void setInitialSettings();
};
