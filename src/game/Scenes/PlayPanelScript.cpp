#include "game/Scenes/PlayPanelScript.h"

#include "engine/GameObject.h"
#include "game/GameControllerScript.h"

void PlayPanelScript::setInitialSettings() {
    if (m_GetItemButton != nullptr) m_GetItemButton->setActive(false);
}

void PlayPanelScript::resetGetItemButton() {
    m_GetItemShowFlag = 0;
    m_CountForGetItemButtonShow = 0.0f;
    if (m_GetItemButton != nullptr) m_GetItemButton->setActive(false);
}
