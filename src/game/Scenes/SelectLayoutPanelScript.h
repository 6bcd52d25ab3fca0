#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "game/GameControllerScript.h"

namespace engine {
class GameObject;
}

class SelectLayoutPanelScript : public engine::Component {
public:
    enum class LastPlayedArrowPos : int32_t { MORE_BRICKS = 0, HARD = 1, NORMAL = 2, EASY = 3 };
    LastPlayedArrowPos m_LastPlayedArrowPos = LastPlayedArrowPos::NORMAL;
    GC::Difficulty m_Difficulty = GC::Difficulty::NORMAL;
    void setInitialSettings();
};
