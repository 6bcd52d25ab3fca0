#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class GetItemPanelScript : public engine::Component {
public:
    engine::GameObject* m_ConfirmGetItemPicture = nullptr;
    engine::GameObject* m_Item2Button = nullptr;
    engine::GameObject* m_Item3Button = nullptr;
    engine::GameObject* m_Item4Button = nullptr;
    engine::GameObject* m_Item5Button = nullptr;
    engine::GameObject* m_Item7Button = nullptr;
    engine::GameObject* m_YesButton = nullptr;
    engine::GameObject* m_NoButton = nullptr;
    void clearAllButtons();
};
