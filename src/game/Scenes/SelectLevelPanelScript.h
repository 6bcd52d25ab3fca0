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

    void onFrame() override;

    void setInitialSettings();
    void updateText();

    void pushPreviousButton();
    void pushNextButton();
    void pushPrevious2Button();
    void pushNext2Button();
    void pushStartButton();
    void pushBackButton();

private:
    int m_ShownStageNum = -1;  // the stage the text was last written for
};
