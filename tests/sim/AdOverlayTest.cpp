/*
 * Runs the ad overlay against a simulated network whose clock the tests move by hand, and checks
 * what it draws and which presses and keys it keeps from the game. A canvas records the shapes and
 * texts instead of painting them. The usual path is to create a network, put an ad on the screen,
 * advance the clock, draw, then press or send a key. A true result means the overlay took the
 * input, which is not the same as closing the ad, so the tests also ask the network whether the ad
 * is still there.
 */
#include "sim/AdOverlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "ads/SimulatedAdNetwork.h"
#include "engine/OverlayCanvas.h"
#include "engine/Screen.h"

namespace {

using ads::AdKind;
using ads::SimulatedAdNetwork;
using ads::SimulationSettings;

// Keeps what the overlay drew, the way a backend would have put it on the screen.
class RecordingCanvas : public engine::OverlayCanvas {
public:
    // Colours and corner radii are dropped, so the tests can judge only where a shape lies and
    // which call drew it.
    struct Shape {
        engine::Rect rect;
        bool rounded = false;
    };

    void fillRect(engine::Rect rect, engine::Color) override { m_Shapes.push_back({rect, false}); }
    void fillRoundedRect(engine::Rect rect, float, engine::Color) override { m_Shapes.push_back({rect, true}); }
    void drawText(std::string_view text, engine::Rect, float, engine::Color) override { m_Texts.emplace_back(text); }

    // Matches a whole text exactly: looking for "X" does not find a longer text that contains it.
    bool wrote(const std::string& text) const {
        for (const std::string& t : m_Texts) {
            if (t == text) return true;
        }
        return false;
    }

    std::vector<Shape> m_Shapes;
    std::vector<std::string> m_Texts;
};

// At 480 dpi a dp is 480 / 160 = 3 pixels, which is where the banner's 150 pixels (50 dp) and 960
// pixels (320 dp) come from.
engine::Screen phone() {
    engine::Screen screen;
    screen.resize(1080, 2400);
    screen.dpi = 480.0f;
    return screen;
}

SimulationSettings withPlayer(SimulationSettings::Player player) {
    SimulationSettings settings;
    settings.m_player = player;
    return settings;
}

// A full-screen ad of the given kind, on the screen since `seconds`.
struct ShownAd {
    // The load callbacks capture this, and they are delivered before the constructor ends, while
    // the object is still in place. The network is only borrowed, so it must be declared before
    // the ShownAd and outlive it.
    ShownAd(SimulatedAdNetwork& network, AdKind kind, double seconds) {
        network.initialise([] {});
        if (kind == AdKind::Rewarded) {
            network.loadRewarded("rewarded-unit", ads::AdRequest(),
                                 [this](std::unique_ptr<ads::RewardedAd> ad, const auto&) { m_Rewarded = std::move(ad); });
        } else {
            network.loadInterstitial("interstitial-unit", ads::AdRequest(),
                                     [this](std::unique_ptr<ads::InterstitialAd> ad, const auto&) {
                                         m_Interstitial = std::move(ad);
                                     });
        }
        // The order matters: time passes for the load, delivery runs the callback that fills one
        // of the two pointers, and only then is there an ad to show.
        network.advance(1.0);
        network.deliverNotifications();
        if (m_Rewarded) m_Rewarded->show(nullptr);
        if (m_Interstitial) m_Interstitial->show();
        network.deliverNotifications();
        // Time is counted from here, after the ad was shown, so the second spent loading is not
        // part of `seconds`.
        network.advance(seconds);
    }
    std::unique_ptr<ads::RewardedAd> m_Rewarded;
    std::unique_ptr<ads::InterstitialAd> m_Interstitial;
};

TEST(AdOverlay, NeedsANetworkAndAFullScreenAdToDrawTheCardOrTakePresses) {
    AdOverlay overlay;
    RecordingCanvas canvas;
    overlay.draw(canvas, phone(), nullptr);
    EXPECT_TRUE(canvas.m_Shapes.empty());
    EXPECT_FALSE(overlay.press({540.0f, 1200.0f}, nullptr));

    SimulatedAdNetwork network;
    overlay.draw(canvas, phone(), &network);
    EXPECT_TRUE(canvas.m_Shapes.empty());
    EXPECT_FALSE(overlay.press({540.0f, 1200.0f}, &network));
}

TEST(AdOverlay, BannersSitWhereTheNetworkPutsThemCountedFromTheBottom) {
    struct Case {
        ads::AdPosition position;
        float bottom;  // of the drawn rectangle, on a 2400-pixel screen with 150-pixel banners
    };
    // Rectangles have y up from the bottom of the screen, so a top banner starts at 2400 - 150 =
    // 2250 and a bottom one at 0.
    for (const Case& c : {Case{ads::AdPosition::Top, 2250.0f}, Case{ads::AdPosition::Bottom, 0.0f}}) {
        SimulatedAdNetwork network;
        std::unique_ptr<ads::BannerView> banner = network.createBanner("banner-unit", ads::AdSize::banner(), c.position);
        AdOverlay overlay;
        RecordingCanvas canvas;
        overlay.draw(canvas, phone(), &network);
        ASSERT_EQ(canvas.m_Shapes.size(), 1u);
        const engine::Rect rect = canvas.m_Shapes[0].rect;
        EXPECT_FLOAT_EQ(rect.y, c.bottom);
        EXPECT_FLOAT_EQ(rect.height, 150.0f);
        EXPECT_FLOAT_EQ(rect.x, (1080.0f - 960.0f) / 2.0f);
        EXPECT_TRUE(canvas.wrote("Advertisement"));
        // 75 is half the banner's height, so the press lands in its middle and cannot be refused
        // merely for missing it.
        EXPECT_FALSE(overlay.press({540.0f, c.bottom + 75.0f}, &network));  // a banner leaves the game its presses
    }
}

TEST(AdOverlay, LayingOutTheBannersOfAFrameAllocatesNothingOnceTheyShow) {
    // The page lays the overlay out every frame; the network's banners with their unit ids
    // must not be copied into new lists each time.
    SimulatedAdNetwork network;
    // The unit ids are long on purpose: a string this long does not fit the small buffer inside
    // std::string, so copying it would have to allocate and be counted.
    std::unique_ptr<ads::BannerView> top = network.createBanner("banner-unit-at-the-top-of-the-screen",
                                                                ads::AdSize::banner(), ads::AdPosition::Top);
    std::unique_ptr<ads::BannerView> bottom = network.createBanner("banner-unit-at-the-bottom-of-the-screen",
                                                                   ads::AdSize::banner(), ads::AdPosition::Bottom);
    AdOverlay overlay;
    const engine::Screen screen = phone();
    // The first layout runs before counting starts, since it may allocate the room that later
    // frames use again.
    overlay.layout(screen, &network);
    AllocationCounter::start();
    for (int frame = 0; frame < 3; ++frame) overlay.layout(screen, &network);
    const long allocations = AllocationCounter::stop();
    // Guards the zero below: a layout that found no banners would also allocate nothing. The
    // counter has already stopped, so what the assertions allocate is left out.
    EXPECT_EQ(overlay.banners().size(), 2u);
    EXPECT_EQ(allocations, 0);
}

TEST(AdOverlay, TheCloseButtonShowsOnlyWhenThePlayerMayClose) {
    struct Case {
        const char* name;
        SimulationSettings::Player player;
        AdKind kind;
        double seconds;
        const char* note;
        bool close;
    };
    // A null note means that no text is checked. The rewarded row shows that closing does not wait
    // for the reward: the button is there while the note still counts 5 s. The scripted row has no
    // button because that player closes the ad itself.
    const Case cases[] = {
        {"interstitial, early", SimulationSettings::Player::Manual, AdKind::Interstitial, 0.5, "Close in 2 s", false},
        {"interstitial, after the wait", SimulationSettings::Player::Manual, AdKind::Interstitial, 2.5, nullptr, true},
        {"video, at once", SimulationSettings::Player::Manual, AdKind::Rewarded, 0.5, "Reward in 5 s", true},
        {"scripted player", SimulationSettings::Player::Watch, AdKind::Interstitial, 0.5, "Closes in 3 s", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedAdNetwork network(withPlayer(c.player));
        ShownAd ad(network, c.kind, c.seconds);
        ASSERT_TRUE(network.fullScreen());
        AdOverlay overlay;
        RecordingCanvas canvas;
        overlay.draw(canvas, phone(), &network);
        if (c.note != nullptr) {
            EXPECT_TRUE(canvas.wrote(c.note));
        }
        EXPECT_EQ(overlay.closeShown(), c.close);
        // The drawn "X" must agree with closeShown(), so the player never sees a button that the
        // overlay does not report, or the reverse.
        EXPECT_EQ(canvas.wrote("X"), c.close);
    }
}

TEST(AdOverlay, AFullScreenAdTakesEveryPressAndOnlyItsButtonClosesIt) {
    SimulatedAdNetwork network(withPlayer(SimulationSettings::Player::Manual));
    ShownAd ad(network, AdKind::Interstitial, 0.5);
    AdOverlay overlay;
    RecordingCanvas canvas;
    overlay.draw(canvas, phone(), &network);
    // The centre is taken while the button is still hidden and used again later, so this test
    // relies on the button's place being laid out early and not moving.
    const engine::Vec2 onTheButton = overlay.closeButton().center();
    EXPECT_TRUE(overlay.press(onTheButton, &network));  // not shown yet: the press goes nowhere
    EXPECT_TRUE(network.fullScreen());

    // 0.5 + 2.0 = 2.5 s on the screen, the age at which the table above expects the button. The
    // overlay is drawn again so that the presses follow a frame that has it.
    network.advance(2.0);
    overlay.draw(canvas, phone(), &network);
    // A press away from the button is still taken, but the ad stays.
    EXPECT_TRUE(overlay.press({540.0f, 200.0f}, &network));
    EXPECT_TRUE(network.fullScreen());
    EXPECT_TRUE(overlay.press(onTheButton, &network));
    EXPECT_FALSE(network.fullScreen());
    // The same point now returns false: with the ad gone, the press belongs to the game again.
    EXPECT_FALSE(overlay.press(onTheButton, &network));
}

TEST(AdOverlay, AFullScreenAdTakesEveryKeyAndTheBackOrConfirmKeysCloseIt) {
    using engine::Key;
    // Each key gets its own network and ad, because a key that works closes the ad and would leave
    // nothing for the next one to close.
    for (const Key closing : {Key::ESCAPE, Key::ENTER, Key::SPACE, Key::PAD_A, Key::PAD_B}) {
        SimulatedAdNetwork network(withPlayer(SimulationSettings::Player::Manual));
        ShownAd ad(network, AdKind::Interstitial, 0.5);
        AdOverlay overlay;
        RecordingCanvas canvas;
        overlay.draw(canvas, phone(), &network);
        EXPECT_TRUE(overlay.key(closing, &network)) << "before the close button shows the key goes nowhere";
        EXPECT_TRUE(network.fullScreen());
        network.advance(2.0);
        overlay.draw(canvas, phone(), &network);
        EXPECT_TRUE(overlay.key(Key::LEFT, &network));
        EXPECT_TRUE(overlay.key(Key::P, &network));
        EXPECT_TRUE(network.fullScreen()) << "steering and pause keys don't close it";
        EXPECT_TRUE(overlay.key(closing, &network));
        EXPECT_FALSE(network.fullScreen()) << engine::keyName(closing);
        EXPECT_FALSE(overlay.key(closing, &network)) << "with the ad gone the game has its keys back";
    }
}

}  // namespace
