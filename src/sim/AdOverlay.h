#pragma once

#include "engine/Math.h"

namespace ads {
struct BannerState;
class SimulatedAdNetwork;
}  // namespace ads
namespace engine {
class OverlayCanvas;
struct Screen;
}  // namespace engine

// What the simulated ad network would put on a phone's screen, drawn over the game in any
// backend: banners where the network places them, clearly marked as advertisements, and
// full-screen ads with their countdown and close button. Presses on a full-screen ad are its
// own.
class AdOverlay {
public:
    // Draws what `network` shows; with no network (before start-up) nothing.
    void draw(engine::OverlayCanvas& canvas, const engine::Screen& screen, ads::SimulatedAdNetwork* network);
    // True when the press belongs to the overlay; a press on the close button closes the ad.
    bool press(engine::Vec2 pixel, ads::SimulatedAdNetwork* network);

    // As drawn in the last frame, in screen pixels with the origin at the bottom-left.
    engine::Rect bannerRect(const ads::BannerState& banner) const;
    bool closeShown() const { return m_CloseShown; }
    engine::Rect closeButton() const;

private:
    engine::Rect m_Screen;
    bool m_CloseShown = false;
};
