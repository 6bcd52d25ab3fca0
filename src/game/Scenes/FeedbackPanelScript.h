#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The feedback drawn over the field and under the panels: the dimming layer behind the pause
// and result panels, the red edge glow and the pulse of the life count when a life is lost,
// the hint that waits with the ghost ball before a launch, and the banner of the two seconds
// after a clear or the last life. It follows the game controller's state and the effects'
// events, and changes nothing of either.
class FeedbackPanelScript : public engine::Component {
public:
    // The dimming layer's darkness when it is fully up: over the brightest block, white text
    // keeps a contrast of 5.7 to 1.
    static constexpr float DIM_ALPHA = 0.6f;
    static constexpr float DIM_SECONDS = 0.2f;
    static constexpr float VIGNETTE_ALPHA = 0.55f;
    static constexpr float VIGNETTE_SECONDS = 0.6f;
    static constexpr float PULSE_SECONDS = 0.7f;
    static constexpr float BANNER_IN_SECONDS = 0.35f;
    // Reference pixels the hint keeps from the edges of the safe area.
    static constexpr float HINT_MARGIN = 10.0f;

    // The hints, by what the player holds.
    static constexpr const char* MOUSE_HINT = "CLICK TO LAUNCH";
    static constexpr const char* TAP_HINT = "TAP TO LAUNCH";
    static constexpr const char* DRAG_HINT = "TAP TO LAUNCH \xC2\xB7 DRAG TO MOVE";

    engine::Image* m_Dim = nullptr;
    engine::Image* m_Vignette = nullptr;
    engine::Text* m_LaunchHintText = nullptr;
    engine::GameObject* m_BannerPicture = nullptr;
    engine::Text* m_BannerText = nullptr;
    // What a caught item did, over the place it was caught; the oldest is reused.
    static constexpr int ITEM_LABELS = 4;
    static constexpr float ITEM_LABEL_SECONDS = 0.9f;
    static constexpr float ITEM_LABEL_RISE = 110.0f;  // reference pixels over its life
    std::array<engine::Text*, ITEM_LABELS> m_ItemLabels{};

    void onFirstFrame() override;
    void onFrame() override;
    // An application pause leaves the last frame on screen, maybe for good: the dimming
    // behind the pause panel is put up at once, not over its fade.
    void onAppPause(bool isPause) override;

    // The words for a caught item of this type ("+3 BALLS", "SPLIT", ...).
    static const char* itemLabel(int type);

    // The hint for the input in use: the mouse in the development editor, else the control
    // type's.
    static const char* launchHint();
    // Whether the dimming layer belongs behind this state's panel.
    static bool dimsField(int gameState);

private:
    void updateDim(float seconds, int state);
    void updateLifeLost();
    void updateHint(int state);
    void placeHint();
    void updateBanner(int state, double sinceEntered);
    void writeBanner(int state);
    void updateItemLabels(float seconds);
    void startItemLabel(const char* words, float x, float y);
    void placeItemLabel(int slot);

    struct LabelPlace {
        float x = 0.0f, y = 0.0f;  // reference pixels from the panel's centre
        float age = 1.0e9f;
    };
    std::array<LabelPlace, ITEM_LABELS> m_LabelPlaces{};
    long long m_SeenCatches = 0;
    int m_NextLabel = 0;

    float m_DimAlpha = 0.0f;
    double m_LastFrameTime = -1.0;
    int m_BannerState = -1;
    const char* m_ShownHint = nullptr;
    float m_HintWidth = -1.0f;  // the layout's, found on the first placing
    engine::Color m_LifeTextColour{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_LifeColourKnown = false;
};
