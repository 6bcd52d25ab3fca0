#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The first screen: play, settings and the four links, CONTINUE when a stage was left paused
// in an earlier run, and one tap into the stage the player is at in the set and difficulty
// chosen last.
class MainMenuPanelScript : public engine::Component {
public:
    engine::GameObject* m_ContinueButton = nullptr;
    engine::Text* m_QuickPlayText = nullptr;
    engine::Text* m_QuickPlayNoteText = nullptr;

    void setInitialSettings();

    void pushContinueButton();
    // What the difficulty, layout and level panels would do, tapped through in turn: the
    // difficulty chosen last, the set chosen last, and start on the set's current stage.
    void pushQuickPlayButton();
    void pushSelectDifficultyButton();
    void pushSettingsButton();
    void pushMoreGamesButton();
    void pushWriteAReviewButton();
    void pushYoutubeButton();
    void pushTwitterButton();
    // The player's own stages: their list, and from it the editor.
    void pushMyStagesButton();

private:
    void updateQuickPlayTexts();
};
