#include "game/Scenes/GetItemPanelScript.h"

#include "game/GameControllerScript.h"
#include "game/Object/ItemClass.h"
#include "game/Scenes/PanelCommon.h"

// The back button stays: it is the way out while nothing else is shown.
void GetItemPanelScript::clearAllButtons() {
    for (engine::GameObject* o : {m_ConfirmGetItemPicture, m_Item2Button, m_Item3Button, m_Item4Button,
                                  m_Item5Button, m_Item7Button, m_YesButton, m_NoButton}) {
        panel::setVisible(o, false);
    }
}

// Free of charge and without limit: the item is dropped into the field to be caught. Opened
// before the launch, the panel goes back to the wait: play with no ball in it would take a
// life on the next frame.
void GetItemPanelScript::giveItem(int _itemType) {
    ItemClass::addItemByRewardAdWithItemType(_itemType);
    GC& gc = *GC::m_GameController;
    gc.setCurrentGameState(gc.m_PreviousGameState == GC::GameState::PLAY_____TOUCH_WAIT
                               ? GC::GameState::PLAY_____TOUCH_WAIT
                               : GC::GameState::PLAY_____PLAYING);
}

void GetItemPanelScript::pushItem2Button() { giveItem(ITEM2_TYPE); }
void GetItemPanelScript::pushItem3Button() { giveItem(ITEM3_TYPE); }
void GetItemPanelScript::pushItem4Button() { giveItem(ITEM4_TYPE); }
void GetItemPanelScript::pushItem5Button() { giveItem(ITEM5_TYPE); }
void GetItemPanelScript::pushItem7Button() { giveItem(ITEM7_TYPE); }

void GetItemPanelScript::pushBackButton() {
    GC& gc = *GC::m_GameController;
    gc.setCurrentGameState(gc.m_PreviousGameState);
}

void GetItemPanelScript::pushNoButton() { GC::m_GameController->setCurrentGameState(GC::GameState::PLAY_____PLAYING); }
