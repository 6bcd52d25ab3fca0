#pragma once

#include <optional>
#include <vector>

#include "ads/BannerState.h"
#include "ads/FullScreenState.h"
#include "engine/Input.h"
#include "engine/Math.h"

namespace ads {
class SimulatedAdNetwork;
}  // namespace ads
namespace engine {
class OverlayCanvas;
struct Screen;
}  // namespace engine

// What the simulated ad network would put on a phone's screen, drawn over the game in any
// backend: banners where the network places them, clearly marked as advertisements, and
// full-screen ads with their countdown and close button. Sizes are in dp from the screen's
// density, and everything but a full-screen ad's shade keeps to the safe area, as a phone's
// advertising does. A full-screen ad covers the banners (they are not drawn under it) and
// every press is its own; a banner leaves the game its presses.
class AdOverlay {
public:
    struct Banner {
        engine::Rect rect;  // screen pixels, origin bottom-left
        bool loaded = false;
    };

    // Tells `network` the screen, its density and its safe area, and lays out what it shows;
    // with no network (before start-up) nothing.
    void layout(const engine::Screen& screen, ads::SimulatedAdNetwork* network);
    // Lays out, then draws.
    void draw(engine::OverlayCanvas& canvas, const engine::Screen& screen, ads::SimulatedAdNetwork* network);
    // True when the press belongs to the overlay; a press on the close button closes the ad.
    bool press(engine::Vec2 pixel, ads::SimulatedAdNetwork* network);
    // The same for a key or controller button: while a full-screen ad is up every key is its
    // own, and Escape, Enter, Space, A or B close it once its close button shows.
    bool key(engine::Key key, ads::SimulatedAdNetwork* network);

    // As laid out last, in screen pixels with the origin at the bottom-left.
    const std::vector<Banner>& banners() const { return m_Banners; }
    bool fullScreenShown() const { return m_FullScreen.has_value(); }
    const engine::Rect& card() const { return m_Card; }
    bool closeShown() const { return m_CloseShown; }
    const engine::Rect& closeButton() const { return m_Close; }

    static constexpr float CLOSE_DP = 48.0f;            // a thumb's width
    static constexpr float CLOSE_MARGIN_DP = 12.0f;     // from the safe area's top right corner
    static constexpr double CLOSE_AFTER_SECONDS = 2.0;  // an interstitial may be closed after this long

private:
    void paint(engine::OverlayCanvas& canvas) const;

    engine::Rect m_Screen;
    float m_Density = 1.0f;
    std::vector<Banner> m_Banners;
    std::vector<ads::BannerState> m_BannerStates;  // the network's list, kept so a frame copies no names
    std::optional<ads::FullScreenState> m_FullScreen;
    engine::Rect m_Card;
    engine::Rect m_Close;
    bool m_CloseShown = false;
};
