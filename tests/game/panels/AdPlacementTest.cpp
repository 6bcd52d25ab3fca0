// The simulated ads on real phone screens, at their size in dp: in every state no banner
// covers a button the player can see, the ads keep to the safe area, and a full-screen ad
// covers the banners and keeps every press; and every word of the ads reads on them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "TextMeasure.h"
#include "ads/SimulatedAdNetwork.h"
#include "engine/OverlayCanvas.h"
#include "engine/Ui.h"
#include "game/AdController/AdControllerBase.h"
#include "game/GameScene.h"
#include "sim/AdOverlay.h"

using State = GC::GameState;

namespace {

// A screen in pixels, with its safe area in pixels too. A dp is dpi / 160 pixels, so 720 pixels at
// 360 dpi are 320 dp.
struct Phone {
    const char* name;
    int width, height;
    engine::Rect safe;  // origin bottom-left
    float dpi;
};

// GoogleTest finds this overload by its name and shows the phone's name for the parameter in place
// of its raw bytes.
void PrintTo(const Phone& p, std::ostream* os) { *os << p.name; }

// The comparisons are strict, so rectangles that merely touch do not overlap: one ending at x = 10
// and one starting at x = 10 are apart.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Shared edges count as inside, so a banner may lie flush with the border of the safe area.
bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The states in which the game shows a banner.
bool showsBanner(State s) {
    // A state that gains or loses a banner in the game has to be changed here too, as the test
    // compares both ways: a banner where none is listed fails as well as a missing one.
    switch (s) {
        case State::PAUSE:
        case State::CLEAR_____RECTANGLE_AD_SHOW_WITH_NO_CLOSE_BUTTON:
        case State::CLEAR_____RECTANGLE_AD_SHOW_WITH_CLOSE_BUTTON:
        case State::CLEAR_____SHOW_MENU:
        case State::GAME_OVER_____RECTANGLE_AD_SHOW_WITH_NO_CLOSE_BUTTON:
        case State::GAME_OVER_____RECTANGLE_AD_SHOW_WITH_CLOSE_BUTTON:
        case State::GAME_OVER_____SHOW_MENU: return true;
        default: return false;
    }
}

// What the overlay drew: its rounded faces (the banners, the card, the close button) and its
// texts.
class RecordingCanvas : public engine::OverlayCanvas {
public:
    struct Words {
        std::string text;
        engine::Rect rect;
        float pixelSize;
    };

    // Plain rectangles are left out, so words lying on nothing but such a fill are reported as
    // being on no face.
    void fillRect(engine::Rect, engine::Color) override {}
    void fillRoundedRect(engine::Rect rect, float, engine::Color) override { m_Faces.push_back(rect); }
    void drawText(std::string_view text, engine::Rect rect, float pixelSize, engine::Color) override {
        // The text is copied into a string, because the view need not outlive the call.
        m_Words.push_back({std::string(text), rect, pixelSize});
    }

    // The smallest face under the middle of the words.
    const engine::Rect* faceUnder(const Words& w) const {
        // The smallest by area is taken because faces lie on one another: the label of a close
        // button on the card is measured against the button. The pointer leads into m_Faces and
        // holds until that vector changes; with no face under the words it is null.
        const engine::Rect* found = nullptr;
        for (const engine::Rect& f : m_Faces) {
            // Only the middle of the words decides which face they are on. Words that stick out of
            // it still find it, and are caught by the gaps in checkWords.
            if (!f.contains(w.rect.center())) continue;
            if (found == nullptr || f.width * f.height < found->width * found->height) found = &f;
        }
        return found;
    }

    std::vector<engine::Rect> m_Faces;
    std::vector<Words> m_Words;
};

// Every test below runs once for each phone in the list at the end, on a game started anew at that
// screen's size.
class AdPlacement : public PanelFixture, public ::testing::WithParamInterface<Phone> {
protected:
    void SetUp() override {
        const Phone& p = GetParam();
        // The player closes full-screen ads, as in the window and the page.
        startOnScreen(p.width, p.height, p.safe, p.dpi, "ads player manual");
        frames(60);  // the network is ready and every ad has loaded
        // A real stage is loaded before any state is entered, so the panels are laid over a game
        // in play.
        script("push GC mySetGameMode NORMAL NORMAL\npush GC loadStage 0");
    }

    ads::SimulatedAdNetwork* network() { return GameScene::simulatedAdNetwork(); }
    AdControllerBase& controller() { return *AdControllerBase::instance(); }
    // The overlay's rectangles are read from its last layout, so this has to follow every change
    // of state or of the ads before they are checked.
    void layOut() { m_Overlay.layout(engine().screen(), network()); }

    // Buttons that can be pressed now: interactable, and active together with all their parents.
    // The pointers belong to the scene, so the list is made again for each look and not kept.
    std::vector<engine::GameObject*> visibleButtons() {
        std::vector<engine::GameObject*> found;
        for (const auto& o : engine().scene().objects()) {
            const engine::Button* button = o->getComponent<engine::Button>();
            if (button != nullptr && button->interactable && o->activeInHierarchy()) found.push_back(o.get());
        }
        return found;
    }

    // Letters of at least 12 dp, and a letter's height between the words and every edge of
    // the face they are on.
    void checkWords(const std::string& where) {
        RecordingCanvas canvas;
        m_Overlay.draw(canvas, engine().screen(), network());
        // Without this an ad that drew no words would pass, as the loop below would have nothing
        // to check.
        ASSERT_FALSE(canvas.m_Words.empty()) << where;
        // Pixels in one dp: 420 dpi gives 2.625, so letters of 12 dp are 31.5 pixels high there.
        const float dp = engine().screen().dpi / 160.0f;
        for (const RecordingCanvas::Words& w : canvas.m_Words) {
            const TextMeasure::Result m =
                TextMeasure::measure(w.text, w.pixelSize, 0, {w.rect.x, w.rect.y, w.rect.width, w.rect.height});
            EXPECT_GE(m.capHeight / dp, 12.0f) << where << ": \"" << w.text << "\"";
            const engine::Rect* face = canvas.faceUnder(w);
            ASSERT_NE(face, nullptr) << where << ": \"" << w.text << "\" on no face";
            const TextMeasure::Box& ink = m.ink;
            // Left, right, bottom and top, measured from the ink of the letters and not from the
            // rectangle the text was given. A gap turns negative where the ink leaves the face.
            const float gaps[] = {ink.x - face->x, face->x + face->width - (ink.x + ink.width), ink.y - face->y,
                                  face->y + face->height - (ink.y + ink.height)};
            // The narrowest of the four gaps decides. Half a pixel is allowed for rounding, and
            // ink outside its face fails here as well.
            EXPECT_GE(*std::min_element(std::begin(gaps), std::end(gaps)), m.capHeight - 0.5f)
                << where << ": \"" << w.text << "\" comes within a letter of its edge";
        }
    }

    AdOverlay m_Overlay;
};

TEST_P(AdPlacement, NoBannerCoversAButtonAndEveryBannerKeepsToTheSafeArea) {
    const engine::Rect safe = GetParam().safe;
    // Goes through the states by number, so a new state is covered as soon as it is counted in
    // GAME_STATE_COUNT.
    for (int s = 0; s < GC::GAME_STATE_COUNT; ++s) {
        const State state = static_cast<State>(s);
        enter(state);
        layOut();
        const std::string where = "state " + std::to_string(s);
        // Checked in both directions: banners where they belong, and none in the other states, in
        // play for one.
        EXPECT_EQ(!m_Overlay.banners().empty(), showsBanner(state)) << where;
        for (const AdOverlay::Banner& banner : m_Overlay.banners()) {
            EXPECT_TRUE(inside(banner.rect, safe)) << where << ": a banner leaves the safe area";
            // The buttons are gathered anew for each banner, and both rectangles are in screen
            // pixels, so they can be compared directly.
            for (engine::GameObject* button : visibleButtons()) {
                EXPECT_FALSE(overlap(banner.rect, engine().ui().rectOf(*button)))
                    << where << ": a banner covers " << button->name();
            }
        }
    }
}

TEST_P(AdPlacement, AFullScreenAdCoversTheBannersKeepsToTheSafeAreaAndTakesEveryPress) {
    const engine::Rect safe = GetParam().safe;
    for (State state : {State::PAUSE, State::CLEAR_____SHOW_MENU, State::GAME_OVER_____SHOW_MENU}) {
        // Each state is tried with an interstitial first and a rewarded video after it. The ad has
        // to be closed and loaded again at the end of a round, or the next one would not find it
        // ready.
        for (bool rewarded : {false, true}) {
            const std::string where = "state " + std::to_string(static_cast<int>(state)) + (rewarded ? ", video" : ", interstitial");
            enter(state);
            // The interstitial is a pointer that may be empty, so it is tested before it is asked
            // whether it can show.
            ASSERT_TRUE(rewarded ? controller().isRewardAd1Ready()
                                 : controller().m_Interstitial && controller().m_Interstitial->canShowAd())
                << where;
            if (rewarded) {
                controller().showRewardedAd1();
            } else {
                controller().showInterstitial();
            }
            frames(130);  // past the wait before an interstitial may be closed
            layOut();
            ASSERT_TRUE(m_Overlay.fullScreenShown()) << where;
            // The banners must be gone from the layout altogether while the ad is up, in states
            // that otherwise show them.
            EXPECT_TRUE(m_Overlay.banners().empty()) << where << ": a banner drawn over the ad";
            EXPECT_TRUE(inside(m_Overlay.card(), safe)) << where;
            ASSERT_TRUE(m_Overlay.closeShown()) << where;
            EXPECT_TRUE(inside(m_Overlay.closeButton(), safe)) << where << ": the close button leaves the safe area";
            // At least 7 mm high, turned into pixels by way of 25.4 mm to the inch: about 116
            // pixels at 420 dpi and 88 at 320.
            EXPECT_GE(m_Overlay.closeButton().height, 7.0f / 25.4f * engine().screen().dpi) << where;

            // Nothing under the ad is touched: the banners' places and the buttons' are the ad's.
            const std::vector<engine::GameObject*> buttons = visibleButtons();
            // With no button on the panel the loop below would prove nothing.
            ASSERT_FALSE(buttons.empty()) << where;
            for (engine::GameObject* button : buttons) {
                const engine::Vec2 centre = engine().ui().rectOf(*button).center();
                // A press here would rightly close the ad, so a button whose middle lies under the
                // close button is passed over.
                if (m_Overlay.closeButton().contains(centre)) continue;
                // True means that the overlay kept the press, so it does not go on to the game's
                // button underneath.
                EXPECT_TRUE(m_Overlay.press(centre, network())) << where << ": " << button->name();
            }
            // After all those presses the ad must still be up and the game in the same state; only
            // the close button may end it.
            EXPECT_TRUE(network()->fullScreen()) << where;
            EXPECT_EQ(gc().m_CurrentGameState, state) << where;

            EXPECT_TRUE(m_Overlay.press(m_Overlay.closeButton().center(), network())) << where;
            EXPECT_FALSE(network()->fullScreen()) << where;
            // A new one for the next round.
            controller().loadInterstitialAd();
            // Both kinds are loaded again, whichever was shown, and the frames after this give
            // them time to arrive, as in SetUp.
            controller().loadRewardedAd1();
            frames(60);
        }
    }
}

TEST_P(AdPlacement, EveryWordOfTheAdsReads) {
    enter(State::PAUSE);
    // The banner's words are checked before any full-screen ad is opened, as that would take the
    // banner away.
    checkWords("the bottom banner");
    // A point in the life of a full-screen ad: which kind it is, and how many frames after its
    // opening its words are read.
    struct Moment {
        const char* what;
        bool rewarded;
        long frames;
    };
    const Moment moments[] = {
        {"an interstitial before its close button", false, 10},
        {"an interstitial with its close button", false, 130},
        {"a video under way", true, 10},
        {"a video watched to its end", true, 60 * 7},
    };
    for (const Moment& m : moments) {
        // Each moment starts from the same panel, whatever the one before it left.
        enter(State::PAUSE);
        if (m.rewarded) {
            ASSERT_TRUE(controller().isRewardAd1Ready()) << m.what;
            controller().showRewardedAd1();
        } else {
            ASSERT_TRUE(controller().m_Interstitial && controller().m_Interstitial->canShowAd()) << m.what;
            controller().showInterstitial();
        }
        frames(m.frames);
        checkWords(m.what);
        // The moments of 10 frames come before the close button appears. With these the ad has
        // been up for at least 140, past the wait, and can be closed.
        frames(130);
        // The close button has come or moved since the last layout, so its place is taken afresh
        // before it is pressed.
        m_Overlay.layout(engine().screen(), network());
        m_Overlay.press(m_Overlay.closeButton().center(), network());
        // An ad left open would spoil the moments after it, so the test stops here.
        ASSERT_FALSE(network()->fullScreen()) << m.what;
        controller().loadInterstitialAd();
        controller().loadRewardedAd1();
        frames(60);
    }
}

// The safe areas are given from the bottom-left corner. The fifth phone loses 96 pixels at the
// bottom and 2520 - 96 - 2304 = 120 at the top, and the fourth 80 at the top alone. The window's
// 400 dpi for 1080 pixels become about 267 for 720, which makes that screen 432 dp wide. The last
// is 412 by 915 times 2.625, rounded.
INSTANTIATE_TEST_SUITE_P(
    Phones, AdPlacement,
    ::testing::Values(Phone{"720x1280_xhdpi", 720, 1280, {0, 0, 720, 1280}, 320.0f},
                      Phone{"720x1280_narrowest_320dp", 720, 1280, {0, 0, 720, 1280}, 360.0f},
                      Phone{"720x1280_in_the_window", 720, 1280, {0, 0, 720, 1280}, 400.0f * 720.0f / 1080.0f},
                      Phone{"1080x1920_status_bar", 1080, 1920, {0, 0, 1080, 1840}, 480.0f},
                      Phone{"1080x2520_cut_out_and_home_indicator", 1080, 2520, {0, 96, 1080, 2304}, 420.0f},
                      Phone{"412x915_css_at_2.625", 1082, 2402, {0, 63, 1082, 2276}, 420.0f}));

}  // namespace
