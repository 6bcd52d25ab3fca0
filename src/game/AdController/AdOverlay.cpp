/*
 * Lays out and paints the simulated network's ads from a snapshot. update() copies the network's
 * current state and turns it into rectangles in screen pixels; draw(), closeButton() and press()
 * then work from that copy, so update() has to run first whenever the screen or the ads change. A
 * snapshot holds either a full-screen ad or banners, not both. The network itself is changed in
 * one place, when press() asks it to close the full-screen ad, and the overlay goes on showing the
 * old snapshot until the next update().
 */
#include "game/AdController/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/SimulatedAdNetwork.h"
#include "engine/Painter.h"
#include "engine/Screen.h"
#include "game/GameScene.h"

namespace {

constexpr engine::Color SHADE{0.0f, 0.0f, 0.0f, 0.82f};
constexpr engine::Color CARD{0.93f, 0.93f, 0.95f, 1.0f};
constexpr engine::Color CARD_EMPTY{0.55f, 0.56f, 0.6f, 1.0f};
constexpr engine::Color INK{0.12f, 0.12f, 0.16f, 1.0f};
constexpr engine::Color ACCENT{0.95f, 0.55f, 0.1f, 1.0f};
constexpr engine::Color CLOSE{0.2f, 0.2f, 0.24f, 1.0f};

// Rounds up, so a countdown reads "1 s" until its very end: 1.2 gives "2 s", 0.3 gives "1 s" and 0
// gives "0 s".
std::string secondsText(double seconds) { return std::to_string(static_cast<int>(std::ceil(seconds))) + " s"; }

// A full-width strip of the card, given as shares of its height counted from the bottom edge,
// because y grows upwards: from 0.72 with height 0.2 covers 72% to 92%.
engine::Rect band(const engine::Rect& card, float from, float height) {
    return {card.x, card.y + card.height * from, card.width, card.height * height};
}

}  // namespace

void AdOverlay::update(const engine::Screen& screen) {
    m_Screen = {0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    m_Safe = screen.safeArea;
    // 160 dpi counts as one pixel per dp, so at 320 dpi the 48 dp close button is 96 pixels wide.
    // A screen that reports no dpi is treated as 160.
    m_Density = screen.dpi > 0.0f ? screen.dpi / 160.0f : 1.0f;
    // The old layout is dropped before the network is looked up, so without a network the overlay
    // is empty and takes no presses.
    m_Banners.clear();
    m_FullScreen.reset();
    m_CloseShown = false;
    const ads::SimulatedAdNetwork* network = GameScene::simulatedAdNetwork();
    if (network == nullptr) return;

    m_FullScreen = network->fullScreen();
    if (!m_FullScreen) {
        for (const ads::BannerState& banner : network->banners()) {
            if (!banner.m_visible) continue;
            // The network measures from the top-left corner, the engine from the bottom-left.
            m_Banners.push_back({{static_cast<float>(banner.m_x), m_Screen.height - static_cast<float>(banner.m_y + banner.m_height),
                                  static_cast<float>(banner.m_width), static_cast<float>(banner.m_height)},
                                 banner.m_loaded});
        }
        return;
    }
    m_Card = {m_Safe.x + m_Safe.width * 0.08f, m_Safe.y + m_Safe.height * 0.22f, m_Safe.width * 0.84f,
              m_Safe.height * 0.56f};
    const float size = CLOSE_DP * m_Density;
    const float margin = CLOSE_MARGIN_DP * m_Density;
    // The rectangle's origin is its lower left corner, so both the margin and the button's own
    // size are taken off the top right corner.
    m_Close = {m_Safe.x + m_Safe.width - margin - size, m_Safe.y + m_Safe.height - margin - size, size, size};
    // The player closes it: an interstitial after a short wait, a video at any time (before
    // its end the reward is lost); a scripted player closes it by itself.
    const bool rewarded = m_FullScreen->m_kind == ads::AdKind::Rewarded;
    m_CloseShown = !m_FullScreen->m_closesInSeconds &&
                   (rewarded || m_FullScreen->m_elapsedSeconds >= CLOSE_AFTER_SECONDS);
}

std::optional<engine::Rect> AdOverlay::closeButton() const {
    if (!m_CloseShown) return std::nullopt;
    return m_Close;
}

void AdOverlay::draw(engine::Painter& painter) const {
    const float dp = m_Density;
    for (const Banner& banner : m_Banners) {
        painter.fillRoundedRect(banner.rect, 3.0f * dp, banner.loaded ? CARD : CARD_EMPTY);
        // The text follows the banner's height up to 16 dp: at density 1, a banner 40 pixels high
        // gets 12.8 and one 90 pixels high gets 16.
        painter.drawText("Advertisement", banner.rect, std::fmin(banner.rect.height * 0.32f, 16.0f * dp), INK);
    }
    if (!m_FullScreen) return;

    painter.fillRect(m_Screen, SHADE);
    painter.fillRoundedRect(m_Card, 11.0f * dp, CARD);
    const bool rewarded = m_FullScreen->m_kind == ads::AdKind::Rewarded;
    painter.drawText(rewarded ? "Rewarded video" : "Advertisement", band(m_Card, 0.72f, 0.2f), 25.0f * dp, INK);
    const engine::Rect line = band(m_Card, 0.42f, 0.2f);
    if (rewarded) {
        painter.drawText(m_FullScreen->m_rewardEarned ? "Reward earned: one hour without ads"
                                                      : "Reward in " + secondsText(m_FullScreen->m_videoRemainingSeconds),
                         line, 18.0f * dp, ACCENT);
    } else {
        painter.drawText("A word from our sponsors", line, 18.0f * dp, ACCENT);
    }
    const engine::Rect note = band(m_Card, 0.12f, 0.15f);
    if (m_FullScreen->m_closesInSeconds) {
        painter.drawText("Closes in " + secondsText(*m_FullScreen->m_closesInSeconds), note, 15.0f * dp, INK);
    } else if (!m_CloseShown) {
        // Reached only by an interstitial still in its wait: after 0.5 s, 1.5 s remain and the
        // text says "2 s".
        painter.drawText("Close in " + secondsText(CLOSE_AFTER_SECONDS - m_FullScreen->m_elapsedSeconds), note,
                         15.0f * dp, INK);
    } else {
        painter.fillRoundedRect(m_Close, m_Close.width * 0.5f, CLOSE);
        painter.drawText("X", m_Close, m_Close.height * 0.55f, CARD);
    }
}

bool AdOverlay::press(engine::Vec2 pixel) {
    if (m_FullScreen) {
        ads::SimulatedAdNetwork* network = GameScene::simulatedAdNetwork();
        // The network is fetched again because the snapshot keeps no pointer to it, and it may be
        // gone since update().
        if (m_CloseShown && m_Close.contains(pixel) && network != nullptr) network->closeFullScreen();
        return true;  // a full-screen ad covers the game: nothing under it is touched
    }
    return std::any_of(m_Banners.begin(), m_Banners.end(), [&](const Banner& b) { return b.rect.contains(pixel); });
}
