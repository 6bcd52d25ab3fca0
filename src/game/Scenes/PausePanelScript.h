#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class PausePanelScript : public engine::Component {
public:

};
