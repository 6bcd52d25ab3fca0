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
    followLevel();
    updateBallCount();
    updateBlocksLeft();
    updateEffectRow();
}

void PlayPanelScript::setInitialSettings() {
    panel::setVisible(m_GetItemButton, false);
    panel::setVisible(m_ReplayButton, false);
    setSoundButtonImage();
    updateLevelLine();
    m_CountedAtChange = NOT_COUNTED;
    m_BlocksAtStart = std::max(1, BlockClass::countBlocksForClear());
    if (Effects* effects = Effects::instance()) effects->figures().start(m_BlocksAtStart);
    layOutLevelRow();
    layOutEffectRow();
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
    layOutLevelRow();
    m_ShownBarBlocks = -1;
    updateBlocksLeft();
    if (Effects* effects = Effects::instance()) effects->figures().resume(m_BlocksAtStart, m_BlocksAtCount);
    layOutEffectRow();
}

void PlayPanelScript::levelLine(char* out, int size) {
    const GC& gc = *GC::m_GameController;
    // A TEST is played on the normal set's stage number, which is not what the player plays.
    if (gc.isCustomStageActive()) {
        std::snprintf(out, static_cast<size_t>(size), "TEST \xC2\xB7 %s", gc.m_MyStages.play().title());
        return;
    }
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
    const bool sameStage = static_cast<int>(gc.m_Layout) == m_ShownLayout &&
                           gc.getStageNum(gc.m_Layout, gc.m_DifficultyStatus) == m_ShownStage;
    if (!sameStage || gc.isCustomStageActive() != m_ShownTest) {
        updateLevelLine();
    }
}

void PlayPanelScript::updateLevelLine() {
    const GC& gc = *GC::m_GameController;
    m_ShownLayout = static_cast<int>(gc.m_Layout);
    m_ShownStage = gc.getStageNum(gc.m_Layout, gc.m_DifficultyStatus);
    m_ShownTest = gc.isCustomStageActive();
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

// Looked at every frame of play, and the row is laid out again only when what runs changes.
void PlayPanelScript::updateEffectRow() {
    const RacketClass* racket = RacketClass::m_RacketClass.get();
    if (racket == nullptr) return;
    const int goThroughBalls = BallClass::countGoThroughBalls();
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

void PlayPanelScript::placeInRow(engine::GameObject* element, int slot, float width, float height) const {
    auto* rect = element != nullptr ? element->getComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) return;
    const float x = m_RowX + m_RowStepX * static_cast<float>(slot);
    const float y = m_RowY + m_RowStepY * static_cast<float>(slot);
    rect->offsetMin = {x - 0.5f * width, y - 0.5f * height};
    rect->offsetMax = {x + 0.5f * width, y + 0.5f * height};
}

namespace {
void place(engine::RectTransform& rect, float minX, float minY, float maxX, float maxY) {
    rect.offsetMin = {minX, minY};
    rect.offsetMax = {maxX, maxY};
}
}  // namespace

void PlayPanelScript::layOutLevelRow() {
    // The buttons end 120 reference pixels down (4 + 116): the row's line starts 6 under them,
    // 70 under its place in the band, and keeps 24 from each side of the panel.
    constexpr float ROW_DROP = 70.0f;
    constexpr float ROW_SIDE = 24.0f;
    engine::Engine& e = engine::Engine::get();
    const engine::Camera* camera = Global::m_Camera;
    auto* line = m_LevelText != nullptr ? m_LevelText->gameObject()->getComponent<engine::RectTransform>() : nullptr;
    auto* bar = m_BlocksLeftBar != nullptr ? m_BlocksLeftBar->getComponent<engine::RectTransform>() : nullptr;
    if (m_BlocksLeftTrack == nullptr) m_BlocksLeftTrack = e.scene().find("PlayPanelScript/m_BlocksLeftTrack");
    auto* track = m_BlocksLeftTrack != nullptr ? m_BlocksLeftTrack->getComponent<engine::RectTransform>() : nullptr;
    if (camera == nullptr || line == nullptr || bar == nullptr || track == nullptr) return;
    if (!m_BandTaken) {
        // The track is never shortened: it gives the bar's full place too.
        m_BandLine = {line->offsetMin.x, line->offsetMin.y, line->offsetMax.x, line->offsetMax.y};
        m_BandBar = {track->offsetMin.x, track->offsetMin.y, track->offsetMax.x, track->offsetMax.y};
        m_BandTaken = true;
    }
    const float scale = e.ui().scaleOf(*gameObject());
    if (scale <= 0.0f) return;
    const engine::Rect panel = e.ui().rectOf(*gameObject());
    const float room = (panel.y + panel.height - camera->worldToScreen({0.0f, Global::m_LimitY}).y) / scale;
    // Enough for the line, its bar and a comfortable effect row under the line.
    const float rowNeeds = ROW_DROP - m_BandLine.minY + EFFECT_GAP + 2.0f + EFFECT_COMFORTABLE;
    Place lineAt = m_BandLine, barAt = m_BandBar;
    if (room >= rowNeeds) {
        const float right = panel.width / scale - ROW_SIDE;
        lineAt = {ROW_SIDE, m_BandLine.minY - ROW_DROP, right, m_BandLine.maxY - ROW_DROP};
        barAt = {ROW_SIDE, m_BandBar.minY - ROW_DROP, right, m_BandBar.maxY - ROW_DROP};
    }
    place(*line, lineAt.minX, lineAt.minY, lineAt.maxX, lineAt.maxY);
    place(*track, barAt.minX, barAt.minY, barAt.maxX, barAt.maxY);
    place(*bar, barAt.minX, barAt.minY, barAt.maxX, barAt.maxY);
    // The bar is drawn again at its new length on the next frame.
    m_FullBarWidth = barAt.maxX - barAt.minX;
    m_ShownBarBlocks = -1;
}

void PlayPanelScript::layOutEffectRow() {
    constexpr float GAP = EFFECT_GAP;  // clear of the bar of the blocks left
    constexpr float SPACING = 8.0f;
    constexpr float LARGEST = 56.0f;
    constexpr float COMFORTABLE = EFFECT_COMFORTABLE;
    constexpr float SMALLEST = 24.0f;
    engine::Engine& e = engine::Engine::get();
    const engine::Camera* camera = Global::m_Camera;
    auto* lineRect = m_LevelText != nullptr ? m_LevelText->gameObject()->getComponent<engine::RectTransform>() : nullptr;
    if (camera == nullptr || lineRect == nullptr) return;
    const engine::Rect line = e.ui().rectOf(*m_LevelText->gameObject());
    const float lineHeight = lineRect->offsetMax.y - lineRect->offsetMin.y;
    const float scale = lineHeight > 0.0f ? line.height / lineHeight : 0.0f;
    if (scale <= 0.0f) return;
    const engine::Rect panel = e.ui().rectOf(*gameObject());
    const float fieldTop = camera->worldToScreen({0.0f, Global::m_LimitY}).y;
    const float fieldLeft = camera->worldToScreen({-Global::m_LimitX, 0.0f}).x;
    const float underSize = std::min(LARGEST, (line.y - fieldTop) / scale - GAP - 2.0f);
    const float marginSize = std::min(LARGEST, (fieldLeft - panel.x) / scale - SPACING);
    // Under the line when it takes a comfortable icon, else in the margin when that does, else
    // under the line as small as it must be (never below the smallest, even where the level
    // line itself is over the field).
    if (underSize >= COMFORTABLE || marginSize < COMFORTABLE) {
        m_IconSize = std::max(SMALLEST, underSize);
        m_RowX = 0.5f * m_IconSize;
        m_RowY = -GAP - 0.5f * m_IconSize;
        m_RowStepX = m_IconSize + SPACING;
        m_RowStepY = 0.0f;
    } else {
        m_IconSize = marginSize;
        const engine::GameObject* pause = e.scene().find("PlayPanelScript/pushPauseButton");
        const float top = pause != nullptr ? std::min(line.y, e.ui().rectOf(*pause).y) : line.y;
        m_RowX = (0.5f * (panel.x + fieldLeft) - line.x) / scale;
        m_RowY = (top - line.y) / scale - GAP - 0.5f * m_IconSize;
        m_RowStepX = 0.0f;
        m_RowStepY = -(m_IconSize + SPACING);
    }
    // Every slot in its place, as though all ran, until the row is next packed.
    for (int i = 0; i < EFFECT_ICONS; ++i) placeInRow(m_EffectIcons[static_cast<size_t>(i)], i, m_IconSize, m_IconSize);
    if (m_GoThroughCountText != nullptr) {
        placeInRow(m_GoThroughCountText->gameObject(), EFFECT_ICONS, m_RowStepY == 0.0f ? 80.0f : m_IconSize + SPACING,
                   m_IconSize);
    }
    m_ShownEffects = -1;
}

void PlayPanelScript::placeEffectIcons(const bool (&running)[EFFECT_ICONS], int goThroughBalls) {
    int slot = 0;
    for (int i = 0; i < EFFECT_ICONS; ++i) {
        engine::GameObject* icon = m_EffectIcons[static_cast<size_t>(i)];
        if (icon == nullptr) continue;
        panel::setVisible(icon, running[i]);
        if (!running[i]) continue;
        placeInRow(icon, slot++, m_IconSize, m_IconSize);
    }
    if (m_GoThroughCountText == nullptr) return;
    panel::setVisible(m_GoThroughCountText->gameObject(), goThroughBalls > 0);
    if (goThroughBalls <= 0) return;
    placeInRow(m_GoThroughCountText->gameObject(), slot, m_RowStepY == 0.0f ? 80.0f : m_IconSize + 8.0f, m_IconSize);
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
