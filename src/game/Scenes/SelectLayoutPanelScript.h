#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "game/GameControllerScript.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The choice of stage set for the difficulty chosen before, each button with the number of
// stages opened in it.
class SelectLayoutPanelScript : public engine::Component {
public:
    // In the order of the buttons, not of GC::Layout.
    enum class LastPlayedArrowPos : int32_t { MORE_BRICKS = 0, HARD = 1, NORMAL = 2, EASY = 3 };

    engine::GameObject* m_MoreBricksButtonArrow = nullptr;
    engine::GameObject* m_HardButtonArrow = nullptr;
    engine::GameObject* m_NormalButtonArrow = nullptr;
    engine::GameObject* m_EasyButtonArrow = nullptr;
    engine::Text* m_MoreBricksButtonClearedNumText = nullptr;
    engine::Text* m_HardButtonClearedNumText = nullptr;
    engine::Text* m_NormalButtonClearedNumText = nullptr;
    engine::Text* m_EasyButtonClearedNumText = nullptr;
    engine::Text* m_MoreBricksButtonNameText = nullptr;
    engine::Text* m_HardButtonNameText = nullptr;
    engine::Text* m_NormalButtonNameText = nullptr;
    engine::Text* m_EasyButtonNameText = nullptr;
    engine::GameObject* m_MoreBricksButtonLockPicture = nullptr;
    engine::GameObject* m_HardButtonLockPicture = nullptr;
    engine::GameObject* m_NormalButtonLockPicture = nullptr;
    engine::GameObject* m_EasyButtonLockPicture = nullptr;
    LastPlayedArrowPos m_LastPlayedArrowPos = LastPlayedArrowPos::NORMAL;
    // Each counter + 1, which passes the int range for a counter at its largest value.
    int64_t m_ClearedNum_MoreBricks = 0;
    int64_t m_ClearedNum_Hard = 0;
    int64_t m_ClearedNum_Normal = 0;
    int64_t m_ClearedNum_Easy = 0;
    // Handed over by the difficulty panel before it opens this one.
    GC::Difficulty m_Difficulty = GC::Difficulty::NORMAL;

    void setInitialSettings();
    // The stages opened in each set for m_Difficulty, worked out from the counters and shown.
    void showProgress();
    // The arrow on the set, as a press of its button leaves it; a continued stage puts it so too.
    void markChosen(GC::Layout layout);
    static LastPlayedArrowPos arrowFor(GC::Layout layout);

    void pushMoreBricksButton();
    void pushHardButton();
    void pushNormalButton();
    void pushEasyButton();
    void pushBackButton();
    // The button of the set played last, as a tap on it would (the main menu's one tap to
    // play); an arrow position outside the enumeration is taken as the normal set.
    void pushLastPlayedButton();
    // The set that button stands for.
    GC::Layout lastPlayedLayout() const;

private:
    void choose(GC::Layout _layout);
    void setArrows();
};
