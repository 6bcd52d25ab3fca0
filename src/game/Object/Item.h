#pragma once

#include <string>

#include "engine/Component.h"

// Display side of an item: the picture of each item type.
class Item : public engine::Component {
public:
    std::string m_Sprite_SpeedUp = "item_speed";
    std::string m_Sprite_MultiBall = "item_multiball";
    std::string m_Sprite_WideRacket = "item_wide";
    std::string m_Sprite_Missile = "item_missile";
    std::string m_Sprite_Life = "item_life";
    std::string m_Sprite_SplitBall = "item_split";
    std::string m_Sprite_GoThroughBall = "item_gothrough";
    std::string m_Sprite_Magnet = "item_magnet";
};
