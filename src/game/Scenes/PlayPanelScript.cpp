#include "game/Scenes/PlayPanelScript.h"

#include <cstdio>

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "game/AdController/AdControllerBase.h"
#include "game/GameControllerScript.h"
#include "game/Global.h"
#include "game/Scenes/PanelCommon.h"
#include "game/SoundController/SoundController.h"

namespace {
int soundFlag() {
    const SoundController* sound = SoundController::instance();
    return sound != nullptr ? sound->m_SoundFlag : 0;
}
}  // namespace

void PlayPanelScript::onFrame() {
    // Runs every frame of play: the text is rebuilt only when the count has changed.
    if (Global::lifeNum != m_ShownLifeNum && m_LifeNumText != nullptr) {
        m_ShownLifeNum = Global::lifeNum;
        char buffer[16];
        std::snprintf(buffer, sizeof(buffer), "%d", Global::lifeNum);
        m_LifeNumText->text = buffer;
    }
    if (GC::m_GameController->isInPlayinMode()) timerUpdate_GetItemButton();
}

void PlayPanelScript::setInitialSettings() {
    panel::setVisible(m_GetItemButton, false);
    panel::setVisible(m_ReplayButton, false);
    setSoundButtonImage();
}

void PlayPanelScript::showSoundPicture(int _soundFlag) {
    panel::setVisible(m_SoundOnImage, _soundFlag == 1);
    panel::setVisible(m_SoundffImage, _soundFlag != 1);
}

void PlayPanelScript::setSoundButtonImage() { showSoundPicture(soundFlag()); }

void PlayPanelScript::resetGetItemButton() {
    m_GetItemShowFlag = 0;
    m_CountForGetItemButtonShow = 0.0f;
    panel::setVisible(m_GetItemButton, false);
}

// Counts play time by the fixed step, whatever the real frame time, and keeps counting after
// the button is up: it starts again from 0 each time it passes the minute.
void PlayPanelScript::timerUpdate_GetItemButton() {
    if (m_GetItemShowFlag != 0) return;
    m_CountForGetItemButtonShow += engine::Engine::get().time().fixedDeltaTime();
    if (m_CountForGetItemButtonShow > GET_ITEM_BUTTON_SHOW_SECONDS) {
        m_CountForGetItemButtonShow = 0.0f;
        panel::setVisible(m_GetItemButton, true);
    }
}

void PlayPanelScript::pushPauseButton() {
    if (AdControllerBase* ads = AdControllerBase::instance()) ads->logAll();
    GC::m_GameController->setCurrentGameState(GC::GameState::PAUSE);
}

void PlayPanelScript::pushGetItemButton() {
    GC::m_GameController->setCurrentGameState(GC::GameState::GET_ITEM_____ITEM_SELECT);
}

void PlayPanelScript::pushSoundButton() {
    SoundController* sound = SoundController::instance();
    if (sound == nullptr) return;
    sound->m_SoundFlag = sound->m_SoundFlag == 1 ? 0 : 1;
    showSoundPicture(sound->m_SoundFlag);
}

void PlayPanelScript::pushReplayButton() {
    if (m_OnReplay) m_OnReplay();
}

void PlayPanelScript::showReplayButton(bool visible) {
    if (m_ReplayButton != nullptr && m_ReplayButton->activeSelf() != visible) m_ReplayButton->setActive(visible);
}
