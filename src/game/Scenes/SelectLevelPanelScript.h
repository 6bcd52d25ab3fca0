#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The choice of stage, one at a time, with the stage laid out behind the panel as a preview.
class SelectLevelPanelScript : public engine::Component {
public:
    engine::Text* m_LevelNumText = nullptr;
    int m_Page = 0;  // not used: one stage is shown at a time
    int m_MaxPage = 0;
    int m_StageNum = 0;           // 0-based
    int m_CouldPlayStageNum = 0;  // the highest stage that may be chosen, 0-based
    // The step buttons, drawn dimmed while a press would leave the stage where it is.
    engine::GameObject* m_PreviousButton = nullptr;
    engine::GameObject* m_NextButton = nullptr;
    engine::GameObject* m_Previous2Button = nullptr;
    engine::GameObject* m_Next2Button = nullptr;

    void onFrame() override;

    void setInitialSettings();
    // The current and the highest stage of the active mode, with the text and the step
    // buttons, as an entry of the panel shows them; the preview is left alone.
    void showCurrentStage();
    void updateText();

    void pushPreviousButton();
    void pushNextButton();
    void pushPrevious2Button();
    void pushNext2Button();
    void pushStartButton();
    void pushBackButton();

    // Where each step button would go from the stage on view.
    int previousStage() const;
    int nextStage() const;
    int previous2Stage() const;
    int next2Stage() const;

private:
    void updateStepButtons();
    int m_ShownStageNum = -1;  // the stage the text was last written for
};
