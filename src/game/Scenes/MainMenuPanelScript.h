#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

// The first screen: play, settings and the four links.
class MainMenuPanelScript : public engine::Component {
public:
    void setInitialSettings();

    void pushSelectDifficultyButton();
    void pushSettingsButton();
    void pushMoreGamesButton();
    void pushWriteAReviewButton();
    void pushYoutubeButton();
    void pushTwitterButton();
};
