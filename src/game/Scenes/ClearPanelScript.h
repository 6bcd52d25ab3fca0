#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The end of a cleared stage. The game controller decides, state by state, which of these
// elements are shown; the panel only answers its buttons.
class ClearPanelScript : public engine::Component {
public:
    engine::GameObject* m_ClearPicture = nullptr;
    engine::GameObject* m_CloseButton = nullptr;
    engine::GameObject* m_MoreGamesButton = nullptr;
    engine::GameObject* m_AdFree1HourButton = nullptr;
    engine::GameObject* m_WriteAReviewButton = nullptr;
    engine::GameObject* m_MainMenuButton = nullptr;
    engine::GameObject* m_SelectLevelButton = nullptr;
    engine::GameObject* m_NextLevelButton = nullptr;
    engine::GameObject* m_TwitterButton = nullptr;  // no state shows it
    engine::GameObject* m_YoutubeButton = nullptr;  // no state shows it
    // The stage's figures over the clear picture: time taken, blocks broken, most balls at
    // once, and the best time of the stage at this difficulty ("NEW BEST" when beaten).
    engine::Text* m_TimeText = nullptr;
    engine::Text* m_BlocksText = nullptr;
    engine::Text* m_MostBallsText = nullptr;
    engine::Text* m_BestText = nullptr;

    static constexpr const char* NEW_BEST = "NEW BEST";

    // At the clear: writes the figures and keeps the time when it is the stage's best.
    void setInitialSettings();
    void clearAllButtons();

    void pushCloseButton();
    void pushNextLevelButton();
    void pushMainMenuButton();
    void pushSelectLevelButton();
    void pushAdFree1HourButton();
    void pushMoreGamesButton();
    void pushWriteAReviewButton();
    void pushYoutubeButton();
    void pushTwitterButton();

private:
    void showFigures();
};
