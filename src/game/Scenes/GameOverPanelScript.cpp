#include "game/Scenes/GameOverPanelScript.h"

#include "engine/GameObject.h"
#include "game/GameControllerScript.h"

void GameOverPanelScript::setInitialSettings() {}

void GameOverPanelScript::clearAllButtons() {
    for (engine::GameObject* o : {m_GameOverPicture, m_CloseButton, m_MoreGamesButton, m_AdFree1HourButton, m_WriteAReviewButton,
                                  m_MainMenuButton, m_SelectLevelButton, m_RestartButton, m_TwitterButton, m_YoutubeButton}) {
        if (o != nullptr) o->setActive(false);
    }
}
