#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "game/GameControllerScript.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The choice of difficulty, each button with the share of its stages opened so far.
class SelectDifficultyPanelScript : public engine::Component {
public:
    enum class LastPlayedArrowPos : int32_t { CLASSIC = 0, VERY_EASY = 1, EXTREMELY_EASY = 2 };

    engine::GameObject* m_NormalButtonArrow = nullptr;
    engine::GameObject* m_VeryEasyButtonArrow = nullptr;
    engine::GameObject* m_ExtremelyEasyButtonArrow = nullptr;
    engine::Text* m_NormalButtonPercentageText = nullptr;
    engine::Text* m_VeryEasyButtonPercentageText = nullptr;
    engine::Text* m_ExtremelyEasyButtonPercentageText = nullptr;
    LastPlayedArrowPos m_LastPlayedArrowPos = LastPlayedArrowPos::CLASSIC;
    int m_ClearedPercentage_ExtremelyEasy = 0;
    int m_ClearedPercentage_VeryEasy = 0;
    int m_ClearedPercentage_Classic = 0;

    void setInitialSettings();
    // The shares of every difficulty, worked out from the counters and shown.
    void showProgress();
    void updateTexts();
    // The arrow on the difficulty and the difficulty handed to the layout panel, as a press
    // of its button leaves them; a continued stage puts them so too.
    void markChosen(GC::Difficulty difficulty);
    static LastPlayedArrowPos arrowFor(GC::Difficulty difficulty);

    void pushNormalButton();
    void pushVeryEasyButton();
    void pushExtremelyEasyButton();
    void pushBackButton();
    // The button of the difficulty played last, as a tap on it would (the main menu's one
    // tap to play); an arrow position outside the enumeration is taken as the normal button.
    void pushLastPlayedButton();
    // The difficulty that button stands for.
    GC::Difficulty lastPlayedDifficulty() const;

    // The share, 0..100, of a difficulty whose four highest-playable counters add up to _sum.
    static int clearedPercentage(int64_t _sum);

private:
    void choose(GC::Difficulty difficulty);
    void setArrows();
};
