#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

// The first screen: play, settings and the four links, and CONTINUE when a stage was left
// paused in an earlier run.
class MainMenuPanelScript : public engine::Component {
public:
    engine::GameObject* m_ContinueButton = nullptr;

    void setInitialSettings();

    void pushContinueButton();
    void pushSelectDifficultyButton();
    void pushSettingsButton();
    void pushMoreGamesButton();
    void pushWriteAReviewButton();
    void pushYoutubeButton();
    void pushTwitterButton();
};
