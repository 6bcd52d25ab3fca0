#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

// One free item during play. The digits in the button names are not item types.
class GetItemPanelScript : public engine::Component {
public:
    // Item types given by the buttons 2, 3, 4, 5 and 7: multi-ball, split ball, missile,
    // magnet, go-through ball.
    static constexpr int ITEM2_TYPE = 1;
    static constexpr int ITEM3_TYPE = 6;
    static constexpr int ITEM4_TYPE = 4;
    static constexpr int ITEM5_TYPE = 3;
    static constexpr int ITEM7_TYPE = 7;

    engine::GameObject* m_ConfirmGetItemPicture = nullptr;
    engine::GameObject* m_Item2Button = nullptr;
    engine::GameObject* m_Item3Button = nullptr;
    engine::GameObject* m_Item4Button = nullptr;
    engine::GameObject* m_Item5Button = nullptr;
    engine::GameObject* m_Item7Button = nullptr;
    engine::GameObject* m_YesButton = nullptr;  // no state shows it
    engine::GameObject* m_NoButton = nullptr;   // no state shows it
    engine::GameObject* m_BackButton = nullptr;

    void clearAllButtons();

    void pushItem2Button();
    void pushItem3Button();
    void pushItem4Button();
    void pushItem5Button();
    void pushItem7Button();
    void pushBackButton();
    void pushNoButton();

private:
    void giveItem(int _itemType);
};
