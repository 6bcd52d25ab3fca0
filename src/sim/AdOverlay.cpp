#include "sim/AdOverlay.h"

#include <cmath>
#include <string>

#include "ads/SimulatedAdNetwork.h"
#include "engine/OverlayCanvas.h"
#include "engine/Screen.h"

namespace {

constexpr engine::Color SHADE{0.0f, 0.0f, 0.0f, 0.82f};
constexpr engine::Color CARD{0.93f, 0.93f, 0.95f, 1.0f};
constexpr engine::Color CARD_EMPTY{0.55f, 0.56f, 0.6f, 1.0f};
constexpr engine::Color INK{0.12f, 0.12f, 0.16f, 1.0f};
constexpr engine::Color ACCENT{0.95f, 0.55f, 0.1f, 1.0f};
constexpr engine::Color CLOSE{0.2f, 0.2f, 0.24f, 1.0f};
constexpr double CLOSE_AFTER_SECONDS = 2.0;  // an interstitial may be closed after this long

std::string secondsText(double seconds) { return std::to_string(static_cast<int>(std::ceil(seconds))) + " s"; }

}  // namespace

engine::Rect AdOverlay::bannerRect(const ads::BannerState& banner) const {
    // The network measures from the top-left corner, the canvas from the bottom-left.
    return {static_cast<float>(banner.m_x), m_Screen.height - static_cast<float>(banner.m_y + banner.m_height),
            static_cast<float>(banner.m_width), static_cast<float>(banner.m_height)};
}

engine::Rect AdOverlay::closeButton() const {
    const float size = m_Screen.width * 0.12f;
    return {m_Screen.width - size * 1.3f, m_Screen.height - size * 1.3f, size, size};
}

void AdOverlay::draw(engine::OverlayCanvas& canvas, const engine::Screen& screen, ads::SimulatedAdNetwork* ads) {
    m_Screen = {0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    m_CloseShown = false;
    if (ads == nullptr) return;
    ads->setScreen(screen.width, screen.height, screen.dpi / 160.0);
    const float unit = m_Screen.width / 1080.0f;

    for (const ads::BannerState& banner : ads->banners()) {
        if (!banner.m_visible) continue;
        const engine::Rect rect = bannerRect(banner);
        canvas.fillRoundedRect(rect, 8.0f * unit, banner.m_loaded ? CARD : CARD_EMPTY);
        canvas.drawText("Advertisement", rect, std::fmin(rect.height * 0.32f, 44.0f * unit), INK);
    }

    const std::optional<ads::FullScreenState> shown = ads->fullScreen();
    if (!shown) return;
    canvas.fillRect(m_Screen, SHADE);
    const engine::Rect card{m_Screen.width * 0.08f, m_Screen.height * 0.22f, m_Screen.width * 0.84f,
                            m_Screen.height * 0.56f};
    canvas.fillRoundedRect(card, 28.0f * unit, CARD);
    const bool rewarded = shown->m_kind == ads::AdKind::Rewarded;
    const engine::Rect title{card.x, card.y + card.height * 0.72f, card.width, card.height * 0.2f};
    canvas.drawText(rewarded ? "Rewarded video" : "Advertisement", title, 64.0f * unit, INK);
    const engine::Rect line{card.x, card.y + card.height * 0.42f, card.width, card.height * 0.2f};
    if (rewarded) {
        const std::string status = shown->m_rewardEarned ? "Reward earned: one hour without ads"
                                                         : "Reward in " + secondsText(shown->m_videoRemainingSeconds);
        canvas.drawText(status, line, 46.0f * unit, ACCENT);
    } else {
        canvas.drawText("A word from our sponsors", line, 46.0f * unit, ACCENT);
    }
    const engine::Rect note{card.x, card.y + card.height * 0.12f, card.width, card.height * 0.15f};
    if (shown->m_closesInSeconds) {
        canvas.drawText("Closes in " + secondsText(*shown->m_closesInSeconds), note, 38.0f * unit, INK);
        return;
    }
    // The player closes it: an interstitial after a short wait, a video at any time (before
    // its end the reward is lost).
    if (!rewarded && shown->m_elapsedSeconds < CLOSE_AFTER_SECONDS) {
        canvas.drawText("Close in " + secondsText(CLOSE_AFTER_SECONDS - shown->m_elapsedSeconds), note, 38.0f * unit,
                        INK);
        return;
    }
    m_CloseShown = true;
    const engine::Rect button = closeButton();
    canvas.fillRoundedRect(button, button.width * 0.5f, CLOSE);
    canvas.drawText("X", button, button.height * 0.55f, CARD);
}

bool AdOverlay::press(engine::Vec2 pixel, ads::SimulatedAdNetwork* ads) {
    if (ads == nullptr || !ads->fullScreen()) return false;
    if (m_CloseShown && closeButton().contains(pixel)) ads->closeFullScreen();
    return true;  // a full-screen ad covers the game: nothing under it is touched
}
