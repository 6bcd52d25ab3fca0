#pragma once

#include "engine/Math.h"

namespace ads {
class SimulatedAdNetwork;
}
namespace engine {
class SdlRenderer;
struct Screen;
}  // namespace engine

// What the simulated ad network would put on a phone's screen, drawn over the game: banners
// where the network places them, clearly marked as advertisements, and full-screen ads with
// their countdown and close button. Presses on a full-screen ad are its own.
class AdOverlay {
public:
    // The running game's network is looked up on every call; there is none before start-up.
    void draw(engine::SdlRenderer& renderer, const engine::Screen& screen);
    // True when the press belongs to the overlay; a press on the close button closes the ad.
    bool press(engine::Vec2 pixel);

private:
    static ads::SimulatedAdNetwork* network();
    engine::Rect closeButton() const;

    engine::Rect m_Screen;
    bool m_CloseShown = false;
};
