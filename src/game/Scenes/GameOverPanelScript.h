#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class GameOverPanelScript : public engine::Component {
public:
    engine::GameObject* m_GameOverPicture = nullptr;
    engine::GameObject* m_CloseButton = nullptr;
    engine::GameObject* m_MoreGamesButton = nullptr;
    engine::GameObject* m_AdFree1HourButton = nullptr;
    engine::GameObject* m_WriteAReviewButton = nullptr;
    engine::GameObject* m_MainMenuButton = nullptr;
    engine::GameObject* m_SelectLevelButton = nullptr;
    engine::GameObject* m_RestartButton = nullptr;
    engine::GameObject* m_TwitterButton = nullptr;
    engine::GameObject* m_YoutubeButton = nullptr;
    void setInitialSettings();
    void clearAllButtons();
};
