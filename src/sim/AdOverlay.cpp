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
// A deep orange: 5.2 to 1 on the card (the lighter one of before gave 2.1).
constexpr engine::Color ACCENT{0.66f, 0.27f, 0.0f, 1.0f};
constexpr engine::Color CLOSE{0.2f, 0.2f, 0.24f, 1.0f};

std::string secondsText(double seconds) { return std::to_string(static_cast<int>(std::ceil(seconds))) + " s"; }

// Both numbers are fractions of the card's height, counted from its bottom: 0.72 and 0.2 give the
// strip from 72% to 92%.
engine::Rect band(const engine::Rect& card, float from, float height) {
    return {card.x, card.y + card.height * from, card.width, card.height * height};
}

int pixels(float value) { return static_cast<int>(std::lround(value)); }

}  // namespace

void AdOverlay::layout(const engine::Screen& screen, ads::SimulatedAdNetwork* ads) {
    m_Screen = {0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    m_Density = screen.dpi > 0.0f ? screen.dpi / 160.0f : 1.0f;
    m_Banners.clear();
    m_FullScreen.reset();
    m_CloseShown = false;
    const engine::Rect& safe = screen.safeArea;
    m_Card = {safe.x + safe.width * 0.08f, safe.y + safe.height * 0.22f, safe.width * 0.84f, safe.height * 0.56f};
    const float size = CLOSE_DP * m_Density;
    const float margin = CLOSE_MARGIN_DP * m_Density;
    m_Close = {safe.x + safe.width - margin - size, safe.y + safe.height - margin - size, size, size};
    if (ads == nullptr) return;
    // The network measures from the top-left corner, the engine from the bottom-left.
    ads->setScreen(screen.width, screen.height, m_Density);
    ads->setSafeArea(pixels(safe.x), screen.height - pixels(safe.y + safe.height), pixels(safe.width),
                     pixels(safe.height));

    m_FullScreen = ads->fullScreen();
    if (m_FullScreen) {
        // The player closes it: an interstitial after a short wait, a video at any time
        // (before its end the reward is lost); a scripted player closes it by itself.
        const bool rewarded = m_FullScreen->m_kind == ads::AdKind::Rewarded;
        m_CloseShown = !m_FullScreen->m_closesInSeconds &&
                       (rewarded || m_FullScreen->m_elapsedSeconds >= CLOSE_AFTER_SECONDS);
        return;
    }
    ads->fillBanners(m_BannerStates);
    for (const ads::BannerState& banner : m_BannerStates) {
        if (!banner.m_visible) continue;
        m_Banners.push_back({{static_cast<float>(banner.m_x), m_Screen.height - static_cast<float>(banner.m_y + banner.m_height),
                              static_cast<float>(banner.m_width), static_cast<float>(banner.m_height)},
                             banner.m_loaded});
    }
}

void AdOverlay::draw(engine::OverlayCanvas& canvas, const engine::Screen& screen, ads::SimulatedAdNetwork* ads) {
    layout(screen, ads);
    paint(canvas);
}

// Every word at 17 dp or more, its letters over 12 dp high, and a letter's height clear of
// the edges of what it is on, on a phone 320 dp wide too.
void AdOverlay::paint(engine::OverlayCanvas& canvas) const {
    const float dp = m_Density;
    for (const Banner& banner : m_Banners) {
        canvas.fillRoundedRect(banner.rect, 3.0f * dp, banner.loaded ? CARD : CARD_EMPTY);
        canvas.drawText("Advertisement", banner.rect, std::fmin(banner.rect.height * 0.34f, 17.0f * dp), INK);
    }
    if (!m_FullScreen) return;

    canvas.fillRect(m_Screen, SHADE);
    canvas.fillRoundedRect(m_Card, 11.0f * dp, CARD);
    const bool rewarded = m_FullScreen->m_kind == ads::AdKind::Rewarded;
    canvas.drawText(rewarded ? "Rewarded video" : "Advertisement", band(m_Card, 0.72f, 0.2f), 25.0f * dp, INK);
    const engine::Rect line = band(m_Card, 0.42f, 0.2f);
    if (rewarded) {
        // On two lines: on one it would fill the card's width on a narrow phone.
        canvas.drawText(m_FullScreen->m_rewardEarned ? "Reward earned:\none hour without ads"
                                                     : "Reward in " + secondsText(m_FullScreen->m_videoRemainingSeconds),
                        line, 18.0f * dp, ACCENT);
    } else {
        canvas.drawText("A word from\nour sponsors", line, 18.0f * dp, ACCENT);
    }
    const engine::Rect note = band(m_Card, 0.12f, 0.15f);
    if (m_FullScreen->m_closesInSeconds) {
        canvas.drawText("Closes in " + secondsText(*m_FullScreen->m_closesInSeconds), note, 17.0f * dp, INK);
    } else if (!m_CloseShown) {
        canvas.drawText("Close in " + secondsText(CLOSE_AFTER_SECONDS - m_FullScreen->m_elapsedSeconds), note,
                        17.0f * dp, INK);
    } else {
        canvas.fillRoundedRect(m_Close, m_Close.width * 0.5f, CLOSE);
        canvas.drawText("X", m_Close, m_Close.height * 0.44f, CARD);
    }
}

bool AdOverlay::press(engine::Vec2 pixel, ads::SimulatedAdNetwork* ads) {
    if (ads == nullptr || !ads->fullScreen()) return false;
    // The whole square of the button counts, including the corners outside the drawn circle.
    if (m_CloseShown && m_Close.contains(pixel)) ads->closeFullScreen();
    return true;  // a full-screen ad covers the game: nothing under it is touched
}

bool AdOverlay::key(engine::Key key, ads::SimulatedAdNetwork* ads) {
    if (ads == nullptr || !ads->fullScreen()) return false;
    using engine::Key;
    const bool closes = key == Key::ESCAPE || key == Key::ENTER || key == Key::SPACE || key == Key::PAD_A ||
                        key == Key::PAD_B;
    // Before the button shows, these keys close nothing, yet they are still swallowed like every
    // other key.
    if (m_CloseShown && closes) ads->closeFullScreen();
    return true;
}
