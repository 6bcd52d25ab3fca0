#pragma once

#include <optional>
#include <vector>

#include "ads/FullScreenState.h"
#include "engine/Math.h"

namespace engine {
class Painter;
struct Screen;
}  // namespace engine

// What the simulated ad network would put on a phone's screen, laid out once for both
// backends and drawn through their Painter: the banners where the network places them, and a
// full-screen ad with its countdown and, once the player may close it, a close button. Sizes
// are in dp from the screen's density, and everything but the full-screen ad's shade keeps to
// the safe area. A full-screen ad covers the banners: they are not drawn under it, and every
// press is its own. A press on a banner belongs to the banner, never to the game under it.
class AdOverlay {
public:
    struct Banner {
        engine::Rect rect;  // screen pixels, origin bottom-left
        bool loaded = false;
    };

    // Reads what the running game's network shows now; draw() and press() use this layout.
    void update(const engine::Screen& screen);
    void draw(engine::Painter& painter) const;
    // True when the press belongs to an advertisement; a press on the close button closes the
    // full-screen ad.
    bool press(engine::Vec2 pixel);

    const std::vector<Banner>& banners() const { return m_Banners; }
    bool fullScreenShown() const { return m_FullScreen.has_value(); }
    // The full-screen ad's card, and its close button once it has one.
    const engine::Rect& card() const { return m_Card; }
    std::optional<engine::Rect> closeButton() const;

    static constexpr float CLOSE_DP = 48.0f;         // a thumb's width
    static constexpr float CLOSE_MARGIN_DP = 12.0f;  // from the safe area's top right corner
    static constexpr double CLOSE_AFTER_SECONDS = 2.0;  // an interstitial may be closed after this long

private:
    engine::Rect m_Screen;
    engine::Rect m_Safe;
    float m_Density = 1.0f;
    std::vector<Banner> m_Banners;
    std::optional<ads::FullScreenState> m_FullScreen;
    engine::Rect m_Card;
    engine::Rect m_Close;
    bool m_CloseShown = false;
};
