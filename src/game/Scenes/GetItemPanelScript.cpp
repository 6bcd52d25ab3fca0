#include "game/Scenes/GetItemPanelScript.h"

#include "engine/GameObject.h"
#include "game/GameControllerScript.h"

void GetItemPanelScript::clearAllButtons() {
    for (engine::GameObject* o : {m_ConfirmGetItemPicture, m_Item2Button, m_Item3Button, m_Item4Button,
                                  m_Item5Button, m_Item7Button, m_YesButton, m_NoButton}) {
        if (o != nullptr) o->setActive(false);
    }
}
