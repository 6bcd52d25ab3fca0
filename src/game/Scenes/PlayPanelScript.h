#pragma once

#include <climits>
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
    // Shown by a host that keeps the last seconds of play (the window), after a lost ball;
    // pressing it calls m_OnReplay. Without such a host it never shows.
    engine::GameObject* m_ReplayButton = nullptr;
    std::function<void()> m_OnReplay;
    int m_GetItemShowFlag = 0;  // while not 0 the get-item timer stands still
    float m_CountForGetItemButtonShow = 0.0f;

    void onFrame() override;

    void setInitialSettings();
    void setSoundButtonImage();
    void resetGetItemButton();
    void timerUpdate_GetItemButton();

    void pushPauseButton();
    void pushGetItemButton();
    void pushSoundButton();
    void pushReplayButton();
    void showReplayButton(bool visible);

private:
    void showSoundPicture(int _soundFlag);
    // The life count the text was last written for, so the text is built only on a change.
    int m_ShownLifeNum = INT_MIN;
};
