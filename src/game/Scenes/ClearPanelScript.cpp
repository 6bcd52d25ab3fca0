#include "game/Scenes/ClearPanelScript.h"

#include "engine/GameObject.h"
#include "game/GameControllerScript.h"

void ClearPanelScript::setInitialSettings() {}

void ClearPanelScript::clearAllButtons() {
    for (engine::GameObject* o : {m_ClearPicture, m_CloseButton, m_MoreGamesButton, m_AdFree1HourButton, m_WriteAReviewButton,
                                  m_MainMenuButton, m_SelectLevelButton, m_NextLevelButton, m_TwitterButton, m_YoutubeButton}) {
        if (o != nullptr) o->setActive(false);
    }
}
