#pragma once

#include <cstdint>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class SelectDifficultyPanelScript : public engine::Component {
public:
    enum class LastPlayedArrowPos : int32_t { CLASSIC = 0, VERY_EASY = 1, EXTREMELY_EASY = 2 };
    LastPlayedArrowPos m_LastPlayedArrowPos = LastPlayedArrowPos::CLASSIC;
    void setInitialSettings();
};
