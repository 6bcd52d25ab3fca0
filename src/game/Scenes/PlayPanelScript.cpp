#include "game/Scenes/PlayPanelScript.h"

#include <algorithm>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "game/AdController/AdControllerBase.h"
#include "game/Effects/Effects.h"
#include "game/GameControllerScript.h"
#include "game/Global.h"
#include "game/Object/BallClass.h"
#include "game/Object/BlockClass.h"
#include "game/Scenes/PanelCommon.h"
#include "game/SoundController/SoundController.h"

namespace {
int soundFlag() {
    const SoundController* sound = SoundController::instance();
    return sound != nullptr ? sound->m_SoundFlag : 0;
}
}  // namespace

// Room for the longest texts now, so that writing them later never allocates.
void PlayPanelScript::onFirstFrame() {
    if (m_LevelText != nullptr) m_LevelText->text.reserve(48);
    if (m_BallCountText != nullptr) m_BallCountText->text.reserve(16);
}

void PlayPanelScript::onFrame() {
    // Runs every frame of play: the text is rebuilt only when the count has changed.
    if (Global::lifeNum != m_ShownLifeNum && m_LifeNumText != nullptr) {
        m_ShownLifeNum = Global::lifeNum;
        char buffer[16];
        std::snprintf(buffer, sizeof(buffer), "%d", Global::lifeNum);
        m_LifeNumText->text = buffer;
    }
    if (GC::m_GameController->isInPlayinMode()) timerUpdate_GetItemButton();
    followLevel();
    updateBallCount();
    updateBlocksLeft();
}

void PlayPanelScript::setInitialSettings() {
    panel::setVisible(m_GetItemButton, false);
    panel::setVisible(m_ReplayButton, false);
    setSoundButtonImage();
    updateLevelLine();
    m_CountedAtChange = NOT_COUNTED;
    m_BlocksAtStart = std::max(1, BlockClass::countBlocksForClear());
}

void PlayPanelScript::showResumedStage(int blocksAtStageStart) {
    panel::setVisible(m_ReplayButton, false);
    setSoundButtonImage();
    updateLevelLine();
    m_BlocksAtStart = std::max(1, blocksAtStageStart);
    // The breaks since the life's count are this run's: the field is counted afresh.
    m_BlocksAtCount = BlockClass::countBlocksForClear();
    m_BrokenAtCount = Effects::g_BrokenForClear;
    m_CountedAtChange = GC::m_GameController->m_StateChanges;
    m_SeenState = static_cast<int>(GC::m_GameController->m_CurrentGameState);
    m_ShownBarBlocks = -1;
    updateBlocksLeft();
}

void PlayPanelScript::levelLine(char* out, int size) {
    const GC& gc = *GC::m_GameController;
    const char* set = "NORMAL";
    switch (gc.m_Layout) {
        case GC::Layout::EASY: set = "EASY"; break;
        case GC::Layout::HARD: set = "HARD"; break;
        case GC::Layout::MORE_BRICKS: set = "MORE BRICKS"; break;
        default: break;
    }
    // In 64 bits, as the level panel: a stage counter from a save file may be the largest int.
    std::snprintf(out, static_cast<size_t>(size), "%s \xC2\xB7 LEVEL %lld", set,
                  static_cast<long long>(gc.getStageNum(gc.m_Layout, gc.m_DifficultyStatus)) + 1);
}

// A game put back from a snapshot (a resume, a replay) comes into play without a stage start:
// the line follows the set and stage whenever they differ from those it was written for.
void PlayPanelScript::followLevel() {
    const GC& gc = *GC::m_GameController;
    if (static_cast<int>(gc.m_Layout) != m_ShownLayout || gc.getStageNum(gc.m_Layout, gc.m_DifficultyStatus) != m_ShownStage) {
        updateLevelLine();
    }
}

void PlayPanelScript::updateLevelLine() {
    const GC& gc = *GC::m_GameController;
    m_ShownLayout = static_cast<int>(gc.m_Layout);
    m_ShownStage = gc.getStageNum(gc.m_Layout, gc.m_DifficultyStatus);
    if (m_LevelText == nullptr) return;
    char line[48];
    levelLine(line, sizeof(line));
    m_LevelText->text = line;
}

// Written only when the number changes; "1800 BALLS" fits in the string's own storage, so
// a change costs no allocation.
void PlayPanelScript::updateBallCount() {
    if (m_BallCountText == nullptr) return;
    const int balls = GC::m_GameController->isInPlayinMode() ? BallClass::countActiveBalls() : 0;
    if (balls == m_ShownBallCount) return;
    m_ShownBallCount = balls;
    panel::setVisible(m_BallCountText->gameObject(), balls > 1);
    if (balls <= 1) return;
    char text[24];
    std::snprintf(text, sizeof(text), "%d BALLS", balls);
    m_BallCountText->text = text;
}

int PlayPanelScript::blocksLeftForClear() const {
    const long long broken = Effects::g_BrokenForClear - m_BrokenAtCount;
    return static_cast<int>(std::max<long long>(0, m_BlocksAtCount - broken));
}

// A full count of the field is a few thousand reads, too many for every frame of 1,800 balls:
// the field is counted when a life starts and the breaks are taken off as they come. The game
// may pass through several states between two frames of this panel (a launch in the wait's
// first frame, a lost life while paused by a script), so any change of state since the last
// count, seen in play or in the wait, counts again; a count at any moment is exact.
void PlayPanelScript::updateBlocksLeft() {
    const GC& gc = *GC::m_GameController;
    const bool lifeUnderWay = gc.m_CurrentGameState == GC::GameState::PLAY_____TOUCH_WAIT ||
                              gc.m_CurrentGameState == GC::GameState::PLAY_____PLAYING;
    // A game put back from a snapshot takes its state without a change of state.
    const int state = static_cast<int>(gc.m_CurrentGameState);
    if (lifeUnderWay && (m_CountedAtChange != gc.m_StateChanges || m_SeenState != state)) {
        m_BlocksAtCount = BlockClass::countBlocksForClear();
        m_BrokenAtCount = Effects::g_BrokenForClear;
        m_CountedAtChange = gc.m_StateChanges;
    }
    m_SeenState = state;
    if (m_BlocksLeftBar == nullptr) return;
    auto* rect = m_BlocksLeftBar->getComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    if (m_FullBarWidth < 0.0f) m_FullBarWidth = rect->offsetMax.x - rect->offsetMin.x;
    const int left = blocksLeftForClear();
    if (left == m_ShownBarBlocks && m_BlocksAtStart == m_ShownBarTotal) return;
    m_ShownBarBlocks = left;
    m_ShownBarTotal = m_BlocksAtStart;
    // Shrinks towards its left end; an empty bar is hidden rather than drawn as a dot.
    const float share = std::clamp(static_cast<float>(left) / static_cast<float>(m_BlocksAtStart), 0.0f, 1.0f);
    rect->offsetMax.x = rect->offsetMin.x + m_FullBarWidth * share;
    m_BlocksLeftBar->setActive(left > 0);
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
