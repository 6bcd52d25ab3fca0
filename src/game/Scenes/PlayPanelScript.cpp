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
#include "game/Object/RacketClass.h"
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
    if (m_GoThroughCountText != nullptr) m_GoThroughCountText->text.reserve(16);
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
    updateBallCount();
    updateBlocksLeft();
    updateEffectRow();
}

void PlayPanelScript::setInitialSettings() {
    panel::setVisible(m_GetItemButton, false);
    panel::setVisible(m_ReplayButton, false);
    setSoundButtonImage();
    updateLevelLine();
    m_CountedInState = -1;
    m_BlocksAtStart = std::max(1, BlockClass::countBlocksForClear());
    if (Effects* effects = Effects::instance()) effects->figures().start(m_BlocksAtStart);
}

void PlayPanelScript::showResumedStage(int blocksAtStageStart) {
    panel::setVisible(m_ReplayButton, false);
    setSoundButtonImage();
    updateLevelLine();
    m_BlocksAtStart = std::max(1, blocksAtStageStart);
    // The breaks since the life's count are this run's: the field is counted afresh.
    m_BlocksAtCount = BlockClass::countBlocksForClear();
    m_BrokenAtCount = Effects::g_BrokenForClear;
    m_CountedInState = static_cast<int>(GC::m_GameController->m_CurrentGameState);
    m_ShownBarBlocks = -1;
    updateBlocksLeft();
    if (Effects* effects = Effects::instance()) effects->figures().resume(m_BlocksAtStart, m_BlocksAtCount);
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
    std::snprintf(out, static_cast<size_t>(size), "%s \xC2\xB7 LEVEL %d", set,
                  gc.getStageNum(gc.m_Layout, gc.m_DifficultyStatus) + 1);
}

void PlayPanelScript::updateLevelLine() {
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
// the field is counted when a life starts and the breaks are taken off as they come.
void PlayPanelScript::updateBlocksLeft() {
    const int state = static_cast<int>(GC::m_GameController->m_CurrentGameState);
    if (state == static_cast<int>(GC::GameState::PLAY_____TOUCH_WAIT) && m_CountedInState != state) {
        m_BlocksAtCount = BlockClass::countBlocksForClear();
        m_BrokenAtCount = Effects::g_BrokenForClear;
    }
    m_CountedInState = state;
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

// Looked at every frame of play, and the row is laid out again only when what runs changes.
void PlayPanelScript::updateEffectRow() {
    const RacketClass* racket = RacketClass::m_RacketClass.get();
    if (racket == nullptr) return;
    int goThroughBalls = 0;
    for (const auto& ball : BallClass::m_BallClassByRewardAd) goThroughBalls += ball != nullptr && ball->status == 1 ? 1 : 0;
    const bool running[EFFECT_ICONS] = {
        BallClass::ballSpeed > 0.0f && BallClass::ballSpeed < BallClass::g_BALL_SPEED_DEFAULT,
        racket->largeRacketStatus == 1,
        racket->magnetStatus == 1,
        racket->missileStatus == 1,
        goThroughBalls > 0,
    };
    int mask = 0;
    for (int i = 0; i < EFFECT_ICONS; ++i) mask |= running[i] ? 1 << i : 0;
    if (mask == m_ShownEffects && goThroughBalls == m_ShownGoThroughBalls) return;
    m_ShownEffects = mask;
    m_ShownGoThroughBalls = goThroughBalls;
    placeEffectIcons(running, goThroughBalls);
}

void PlayPanelScript::placeEffectIcons(const bool (&running)[EFFECT_ICONS], int goThroughBalls) {
    constexpr float PITCH = 64.0f;
    float left = 0.0f;
    for (int i = 0; i < EFFECT_ICONS; ++i) {
        engine::GameObject* icon = m_EffectIcons[static_cast<size_t>(i)];
        if (icon == nullptr) continue;
        panel::setVisible(icon, running[i]);
        if (!running[i]) continue;
        if (auto* rect = icon->getComponent<engine::RectTransform>()) {
            const float width = rect->offsetMax.x - rect->offsetMin.x;
            rect->offsetMin.x = left;
            rect->offsetMax.x = left + width;
        }
        left += PITCH;
    }
    if (m_GoThroughCountText == nullptr) return;
    panel::setVisible(m_GoThroughCountText->gameObject(), goThroughBalls > 0);
    if (goThroughBalls <= 0) return;
    if (auto* rect = m_GoThroughCountText->gameObject()->getComponent<engine::RectTransform>()) {
        const float width = rect->offsetMax.x - rect->offsetMin.x;
        rect->offsetMin.x = left - 4.0f;
        rect->offsetMax.x = left - 4.0f + width;
    }
    char text[16];
    std::snprintf(text, sizeof(text), "\xC3\x97%d", goThroughBalls);
    m_GoThroughCountText->text = text;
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
