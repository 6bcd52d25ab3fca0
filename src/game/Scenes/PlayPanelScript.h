#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <functional>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// Shown over the field during play: the lives, pause, sound, and the get-item button that
// comes up after a minute of play.
class PlayPanelScript : public engine::Component {
public:
    // Play seconds after which the get-item button comes up.
    static constexpr float GET_ITEM_BUTTON_SHOW_SECONDS = 60.0f;

    engine::Text* m_LifeNumText = nullptr;
    engine::GameObject* m_GetItemButton = nullptr;
    engine::GameObject* m_SoundOnImage = nullptr;
    engine::GameObject* m_SoundffImage = nullptr;
    // The second row: the set and level, the balls in play when more than one, and a bar of
    // the blocks left to clear.
    engine::Text* m_LevelText = nullptr;
    engine::Text* m_BallCountText = nullptr;
    engine::GameObject* m_BlocksLeftBar = nullptr;
    // Under the level line: an icon for each effect still running, packed from the left in
    // this order (slow balls, wide racket, magnet, missiles, go-through balls in play), and
    // the number of go-through balls beside theirs. None of these effects runs out by time.
    static constexpr int EFFECT_ICONS = 5;
    static constexpr const char* EFFECT_ICON_NAMES[EFFECT_ICONS] = {"slow", "wide", "magnet", "missiles", "goThrough"};
    std::array<engine::GameObject*, EFFECT_ICONS> m_EffectIcons{};
    engine::Text* m_GoThroughCountText = nullptr;
    // Shown by a host that keeps the last seconds of play (the window), after a lost ball;
    // pressing it calls m_OnReplay. Without such a host it never shows.
    engine::GameObject* m_ReplayButton = nullptr;
    std::function<void()> m_OnReplay;
    int m_GetItemShowFlag = 0;  // while not 0 the get-item timer stands still
    float m_CountForGetItemButtonShow = 0.0f;

    void onFirstFrame() override;
    void onFrame() override;

    void setInitialSettings();
    // A stage continued from a snapshot, its field in place: the texts and the bar of the
    // blocks left as the stage's start and its play so far left them. The get-item button
    // comes back with the snapshot.
    void showResumedStage(int blocksAtStageStart);
    void setSoundButtonImage();
    void resetGetItemButton();
    void timerUpdate_GetItemButton();

    void pushPauseButton();
    void pushGetItemButton();
    void pushSoundButton();
    void pushReplayButton();
    void showReplayButton(bool visible);

    // "NORMAL · LEVEL 12" for the active set and stage; "TEST · STAGE 3" during a TEST.
    static void levelLine(char* out, int size);
    // Blocks that count for the clear, as the bar shows them: counted at the start of each
    // life and followed by the breaks since.
    int blocksLeftForClear() const;

private:
    void showSoundPicture(int _soundFlag);
    void updateLevelLine();
    void followLevel();
    void updateBallCount();
    void updateBlocksLeft();
    void updateEffectRow();
    void placeEffectIcons(const bool (&running)[EFFECT_ICONS], int goThroughBalls);
    // Chooses where the level line and its bar go on this screen and field: see below.
    void layOutLevelRow();
    // Chooses where the row goes on this screen and field: see the layout of the row below.
    void layOutEffectRow();
    void placeInRow(engine::GameObject* element, int slot, float width, float height) const;
    // The row's slots, in reference pixels from the level line's bottom-left corner: slot 0's
    // centre and the step from one slot to the next. Under the level line where the room
    // above the field takes an icon; else down the margin beside the field, under the pause
    // button, so that it never covers the field's cells.
    float m_RowX = 28.0f, m_RowY = -44.0f, m_RowStepX = 64.0f, m_RowStepY = 0.0f, m_IconSize = 56.0f;
    // The effect row's icons: 10 reference pixels under the line (clear of the bar), and 40
    // high at least where they go under it without shrinking.
    static constexpr float EFFECT_GAP = 10.0f;
    static constexpr float EFFECT_COMFORTABLE = 40.0f;
    // The level line and the bar of the blocks left: in the band between the buttons, where the
    // layout table puts them, or on a row of their own under the buttons across the panel
    // where the room above the field takes them and the effect row under them. At its least
    // readable size the longest line ("MORE BRICKS · LEVEL 108") needs more than the band
    // leaves between the buttons, and would be shrunk below it. The band's places are taken
    // from the table before the panel first moves them.
    struct Place {
        float minX, minY, maxX, maxY;
    };
    engine::GameObject* m_BlocksLeftTrack = nullptr;
    bool m_BandTaken = false;
    Place m_BandLine{}, m_BandBar{};
    int m_ShownEffects = -1;
    int m_ShownGoThroughBalls = -1;
    // The life count the text was last written for, so the text is built only on a change.
    int m_ShownLifeNum = INT_MIN;
    int m_ShownBallCount = INT_MIN;
    int m_ShownLayout = -1;
    int m_ShownStage = INT_MIN;
    bool m_ShownTest = false;
    int m_BlocksAtCount = 0;
    long long m_BrokenAtCount = 0;
    // The game's count of state changes when the field was last counted.
    static constexpr uint64_t NOT_COUNTED = UINT64_MAX;
    uint64_t m_CountedAtChange = NOT_COUNTED;
    int m_SeenState = -1;
    float m_FullBarWidth = -1.0f;
    int m_ShownBarBlocks = -1;
    int m_ShownBarTotal = -1;
    int m_BlocksAtStart = 1;
};
