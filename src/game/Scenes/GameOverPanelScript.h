#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The end of a lost stage. The game controller decides, state by state, which of these
// elements are shown; the panel only answers its buttons.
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
    engine::GameObject* m_TwitterButton = nullptr;  // no state shows it
    engine::GameObject* m_YoutubeButton = nullptr;  // no state shows it
    // Over the game-over picture: how much of the stage was broken ("72% CLEARED") and the
    // best share reached on it at this difficulty.
    engine::Text* m_ClearedText = nullptr;
    engine::Text* m_BestShareText = nullptr;

    void setInitialSettings();
    void clearAllButtons();

    void pushCloseButton();
    void pushRestartButton();
    void pushMainMenuButton();
    void pushSelectLevelButton();
    void pushAdFree1HourButton();
    void pushMoreGamesButton();
    void pushWriteAReviewButton();
    void pushYoutubeButton();
    void pushTwitterButton();

private:
    void showShare();
};
