#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

// Play paused: resume, leave the stage, the ad-free hour and the links. Its buttons are
// always shown with the panel.
class PausePanelScript : public engine::Component {
public:
    void pushResumeButton();
    void pushMainMenuButton();
    void pushSelectLevelButton();
    void pushAdFree1HourButton();
    void pushMoreGamesButton();
    void pushWriteAReviewButton();
    void pushYoutubeButton();
    void pushTwitterButton();
};
