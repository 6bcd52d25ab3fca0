/*
 * Runs the advertising controller against a simulated network in a headless game and checks when
 * banners, interstitials and rewarded videos appear, fail, reload or stay away. Three inputs
 * decide that: counters that grow with playing time, the stage reached in the chosen mode, and an
 * ad-free hour measured on the wall clock. Tests set these directly, run a result sequence and
 * read the state it ends in, along with the network's view and the controller's log. The network's
 * answers arrive between frames, so frames must run before an answer can be seen. The last test
 * uses the controller without the game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <thread>

#include "../AllocationCounter.h"
#include "../GameFixture.h"
#include "ads/SimulatedAdNetwork.h"
#include "game/AdController/AdController.h"
#include "game/GameScene.h"
#include "game/Global.h"
#include "game/Object/BallClass.h"
#include "game/Object/BlockClass.h"

namespace {

using State = GC::GameState;
using Layout = GC::Layout;
using Difficulty = GC::Difficulty;

constexpr int64_t T = 1767225600;  // the headless wall clock's start
// One frame of counter time. Tests place counters a full or half step from a limit to show on
// which side of it a frame falls.
constexpr float STEP = 1.0f / 60.0f;

// A started game whose start can be prepared (editor mode, network settings, clock).
class Ads : public GameFixture {
protected:
    void SetUp() override { start(""); }

    // Restarts the whole game, running the given script lines before the start so that they can
    // affect how the ads are created. Tests call it again to get fresh counters and an empty log.
    void start(const std::string& beforeStart) {
        // The runner holds a reference to the host, so it has to go first, and the old host must
        // be gone before a new game fills the shared statics.
        m_Runner.reset();
        m_Host.reset();
        m_Host = std::make_unique<HeadlessScenarioHost>();
        m_Runner = std::make_unique<ScenarioRunner>(*m_Host, m_Out, m_Err);
        script(beforeStart);
        ASSERT_TRUE(m_Runner->runLine("start", 0)) << m_Err.str();
        // One second: the network is initialised and every ad has answered.
        frames(60);
    }

    AdControllerBase& ads() { return *AdControllerBase::instance(); }
    ads::SimulatedAdNetwork& network() { return *GameScene::simulatedAdNetwork(); }
    void advanceClock(int64_t seconds, int64_t micros = 0) { m_Host->platform().advanceUnixTime(seconds, micros); }

    // The messages of the controller's log lines, without the tag and the date.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        const std::string tag = std::string(AdControllerBase::LOG_TAG) + ": ";
        for (const engine::Log::Line& line : m_Host->engine().log().lines()) {
            if (line.text.rfind(tag, 0) != 0) continue;
            // A line reads tag, date, then the message, so the first spaced colon after the tag
            // ends the date. Colons inside a time have no spaces around them, and a later spaced
            // colon stays part of the message.
            const size_t separator = line.text.find(" : ", tag.size());
            out.push_back(separator == std::string::npos ? line.text : line.text.substr(separator + 3));
        }
        return out;
    }
    long count(const std::string& message) const {
        // Only whole messages count, so a message that merely contains the text is not included.
        const std::vector<std::string> all = messages();
        return std::count(all.begin(), all.end(), message);
    }
    size_t logSize() const { return m_Host->engine().log().lines().size(); }

    void setStage(Layout layout, Difficulty difficulty, int stage) {
        // The order matters: the mode sets the grid that the load uses, and the slot is written
        // because the stage rule for interstitials reads the stage from there.
        gc().mySetGameMode(layout, difficulty);
        *GC::stageNumSlot(layout, difficulty) = stage;
        gc().loadStage(stage);
    }

    // Frames of the controller's own step while the game is in play. The controller reads
    // only the state, so the stage needn't be playable.
    void play(long frameCount) {
        // The state is written directly and only the controller is stepped, so no ball can be lost
        // and minutes of play cost little. The engine does not step here, so answers from the
        // network wait until real frames run.
        gc().m_CurrentGameState = State::PLAY_____PLAYING;
        for (long i = 0; i < frameCount; ++i) ads().onFrame();
    }

    void setCounters(float banner, float interstitial) {
        ads().m_TimeCountForBannerAd1Show = banner;
        ads().m_TimeCountForInterstitialShow = interstitial;
    }

    // A block and a resting ball: the stage stays in play on real frames.
    static void keepStageInPlay() {
        BlockClass& block = *BlockClass::m_BlockClass[0][0];
        block.status = 1;
        block.couldBreakFlag = 1;
        block.color = 1;
        BallClass& ball = *BallClass::m_BallClass[0];
        ball.setStatusAndVisible(1);
        ball.posX = 0.0f;
        ball.posY = 0.0f;
        // With no speed the ball never reaches an edge, so no life is lost, and the unbroken block
        // keeps the stage from clearing.
        ball.vX = ball.vY = 0.0f;
    }

    // Runs a result sequence from its first state to the state its advertisement choice led to.
    State resultAfterPicture(State first) {
        gc().setCurrentGameState(first);
        const State picture = first == State::CLEAR_____START ? State::CLEAR_____SHOW_CLEAR_TEXT
                                                              : State::GAME_OVER_____SHOW_GAME_OVER_TEXT;
        // Leaves the loop on the first frame outside the two picture states, before an
        // interstitial's own second can pass. The limit of 600 frames makes a stuck sequence
        // return the state it is stuck in instead of hanging the test.
        for (int i = 0; i < 600 && (gc().m_CurrentGameState == first || gc().m_CurrentGameState == picture); ++i) {
            frames(1);
        }
        return gc().m_CurrentGameState;
    }

    bool bannerVisible(const std::string& unitId) {
        for (const ads::BannerState& banner : network().banners()) {
            if (banner.m_unitId == unitId) return banner.m_visible;
        }
        // A banner the network does not know counts as hidden. Visible says nothing about loaded:
        // an empty banner can be visible.
        return false;
    }
    bool banner1Visible() { return bannerVisible(ads().m_AdUnitId_Banner1()); }
    bool banner2Visible() { return bannerVisible(ads().m_AdUnitId_Banner2()); }
    bool fullScreenIs(ads::AdKind kind) { return network().fullScreen() && network().fullScreen()->m_kind == kind; }

    // Watches rewarded video 1 to its reward, as the ad-free button does.
    void earnAdFreeHour() {
        // A failed assertion here leaves only this helper. The caller goes on, and its own checks
        // then fail as well.
        ASSERT_TRUE(ads().isRewardAd1Ready());
        ads().showRewardedAd1();
        for (int i = 0; i < 600 && network().fullScreen(); ++i) frames(1);
        frames(2);  // the reward and the close arrive between the next frames
    }
};

TEST_F(Ads, StartUpCreatesEveryAdOnceTheNetworkIsReady) {
    EXPECT_EQ(network().requestConfiguration().testDeviceIds(),
              (std::vector<std::string>{ads().m_TestDevice1(), ads().m_TestDevice2(), ads().m_TestDevice3(),
                                        ads().m_TestDevice4(), ads().m_TestDevice5(), ads().m_TestDevice6()}));
    // Each test device id must be 32 upper-case hexadecimal digits.
    for (const std::string& device : network().requestConfiguration().testDeviceIds()) {
        EXPECT_EQ(device.size(), 32u);
        EXPECT_EQ(device.find_first_not_of("0123456789ABCDEF"), std::string::npos) << device;
    }
    ASSERT_EQ(network().banners().size(), 2u);
    for (const ads::BannerState& banner : network().banners()) {
        EXPECT_FALSE(banner.m_visible) << banner.m_unitId;
        EXPECT_TRUE(banner.m_loaded) << banner.m_unitId;
    }
    EXPECT_TRUE(ads().m_Interstitial && ads().m_Interstitial->canShowAd());
    EXPECT_TRUE(ads().isRewardAd1Ready());
    // The second video has no unit id: it asks, fails and stays empty.
    EXPECT_FALSE(ads().isRewardAd2Ready());
    EXPECT_EQ(count("failed to receive rewarded ad2"), 1);
    // Each message must appear exactly once, which catches a request sent twice at start-up as
    // well as one that never went out.
    for (const char* message : {"mobile ads SDK initialised", "received bannerAd1", "received bannerAd2",
                                "received interstitial ad", "received rewarded ad1"}) {
        EXPECT_EQ(count(message), 1) << message;
    }
}

TEST_F(Ads, TheCentralBannerIsARectangleInTheMiddleAndAStripAtTheTopInTheEditor) {
    struct Case {
        const char* beforeStart;
        ads::AdSize size;
        ads::AdPosition position;
    };
    for (const Case& c : {Case{"editor off", ads::AdSize::mediumRectangle(), ads::AdPosition::Centre},
                          Case{"editor on", ads::AdSize::banner(), ads::AdPosition::Top}}) {
        // Size and position are fixed when the banners are created, so each case needs a new
        // start.
        start(c.beforeStart);
        bool found = false;
        for (const ads::BannerState& banner : network().banners()) {
            if (banner.m_unitId == ads().m_AdUnitId_Banner1()) {
                found = true;
                EXPECT_EQ(banner.m_size, c.size) << c.beforeStart;
                EXPECT_EQ(banner.m_position, c.position) << c.beforeStart;
            } else {
                // Full width of the 1080-pixel screen at 400 dpi: 432 dp.
                EXPECT_EQ(banner.m_size.widthDp(), 432) << c.beforeStart;
                EXPECT_EQ(banner.m_position, ads::AdPosition::Bottom) << c.beforeStart;
            }
        }
        // Without this check the loop would pass even if the central banner had never been
        // created.
        EXPECT_TRUE(found) << c.beforeStart;
    }
}

TEST_F(Ads, StatesShowTheirBanner) {
    struct Case {
        State state;
        bool central;
        bool bottom;
    };
    const Case cases[] = {
        {State::PAUSE, false, true},
        {State::CLEAR_____SHOW_MENU, false, true},
        {State::GAME_OVER_____SHOW_MENU, false, true},
        {State::CLEAR_____RECTANGLE_AD_SHOW_WITH_NO_CLOSE_BUTTON, true, false},
        {State::GAME_OVER_____RECTANGLE_AD_SHOW_WITH_CLOSE_BUTTON, true, false},
        {State::PLAY_____TOUCH_WAIT, false, false},
        {State::MAIN_MENU, false, false},
        {State::CLEAR_____INTERSTITIAL_SHOW_START, false, false},
    };
    setStage(Layout::NORMAL, Difficulty::NORMAL, 0);
    for (const Case& c : cases) {
        // The value 12 is neither zero nor a limit, so a reset by showing the banner can be told
        // apart from a counter left alone.
        ads().m_TimeCountForBannerAd1Show = 12.0f;
        gc().setCurrentGameState(c.state);
        EXPECT_EQ(banner1Visible(), c.central) << static_cast<int>(c.state);
        EXPECT_EQ(banner2Visible(), c.bottom) << static_cast<int>(c.state);
        // Showing the central banner starts its 30 s over.
        EXPECT_EQ(ads().m_TimeCountForBannerAd1Show, c.central ? 0.0f : 12.0f) << static_cast<int>(c.state);
    }
}

TEST_F(Ads, NoInterstitialBeforeTheFifthStageOfTheSlot) {
    struct Case {
        Layout layout;
        Difficulty difficulty;
        int stage;
        State first;
        State expected;
    };
    // Stages count from 0, so index 3 is the fourth stage and index 4 the fifth. In these cases a
    // stage that is too early for an interstitial gets the central banner instead.
    const Case cases[] = {
        {Layout::NORMAL, Difficulty::NORMAL, 3, State::CLEAR_____START,
         State::CLEAR_____RECTANGLE_AD_SHOW_WITH_NO_CLOSE_BUTTON},
        {Layout::NORMAL, Difficulty::NORMAL, 4, State::CLEAR_____START, State::CLEAR_____INTERSTITIAL_SHOW_START},
        {Layout::HARD, Difficulty::EXTREMELY_EASY, 3, State::CLEAR_____START,
         State::CLEAR_____RECTANGLE_AD_SHOW_WITH_NO_CLOSE_BUTTON},
        {Layout::MORE_BRICKS, Difficulty::EASY, 40, State::CLEAR_____START, State::CLEAR_____INTERSTITIAL_SHOW_START},
        {Layout::EASY, Difficulty::NORMAL, 3, State::GAME_OVER_____START,
         State::GAME_OVER_____RECTANGLE_AD_SHOW_WITH_NO_CLOSE_BUTTON},
        {Layout::EASY, Difficulty::NORMAL, 4, State::GAME_OVER_____START,
         State::GAME_OVER_____INTERSTITIAL_SHOW_START},
    };
    for (const Case& c : cases) {
        start("");
        // Another slot far along must not count for this one.
        *GC::stageNumSlot(Layout::NORMAL, Difficulty::EASY) = 50;
        setStage(c.layout, c.difficulty, c.stage);
        // Ten minutes of play bring both counters to about 600 seconds, well past 30 and 180, so
        // the stage is the only thing left that can hold an interstitial back.
        play(10 * 60 * 60);
        EXPECT_EQ(resultAfterPicture(c.first), c.expected) << static_cast<int>(c.layout) << " " << c.stage;
        const bool interstitial = c.expected == State::CLEAR_____INTERSTITIAL_SHOW_START ||
                                  c.expected == State::GAME_OVER_____INTERSTITIAL_SHOW_START;
        EXPECT_EQ(fullScreenIs(ads::AdKind::Interstitial), interstitial) << c.stage;
        EXPECT_EQ(count("showing interstitial ad."), interstitial ? 1 : 0) << c.stage;
    }
}

TEST_F(Ads, ResultsFollowThePacingCountersStrictly) {
    struct Case {
        float banner;
        float interstitial;
        State expected;
    };
    // An interstitial needs both counters past their limits, 30 for the banner and 180 for itself.
    // With 40 and 180 only the banner is past its limit, so the central banner appears. With 30
    // and 181 the banner counter blocks both, and the sequence goes to the menu.
    const Case cases[] = {
        // A central banner 20 s of play ago holds back both.
        {20.0f, 200.0f, State::CLEAR_____SHOW_MENU},
        // Exactly at a limit is not past it.
        {40.0f, 180.0f, State::CLEAR_____RECTANGLE_AD_SHOW_WITH_NO_CLOSE_BUTTON},
        {30.0f, 181.0f, State::CLEAR_____SHOW_MENU},
        {30.0f + STEP, 180.0f + STEP, State::CLEAR_____INTERSTITIAL_SHOW_START},
        {31.0f, 100.0f, State::CLEAR_____RECTANGLE_AD_SHOW_WITH_NO_CLOSE_BUTTON},
        {0.0f, 0.0f, State::CLEAR_____SHOW_MENU},
    };
    setStage(Layout::NORMAL, Difficulty::NORMAL, 7);
    for (const Case& c : cases) {
        // An interstitial from the previous case may still be open, so it is closed and its
        // replacement given two seconds to load before the next case.
        network().closeFullScreen();
        frames(120);  // the closed interstitial is replaced
        // Set after the waiting frames and just before the result. Result states do not count, so
        // these exact values are the ones judged.
        setCounters(c.banner, c.interstitial);
        EXPECT_EQ(resultAfterPicture(State::CLEAR_____START), c.expected) << c.banner << " " << c.interstitial;
    }
}

TEST_F(Ads, TheCentralBannerIsNotDueAtExactlyThirtySeconds) {
    const std::pair<float, bool> cases[] = {{29.0f, false}, {30.0f, false}, {30.0f + STEP, true}};
    for (const auto& [counter, due] : cases) {
        // Only the comparison is tested here, so the counter is set by hand and no frame runs.
        ads().m_TimeCountForBannerAd1Show = counter;
        EXPECT_EQ(ads().checkBannerAd1Show(), due) << counter;
    }
}

TEST_F(Ads, AnInterstitialAtExactlyTheLimitIsDueOnePlayingFrameLater) {
    setStage(Layout::NORMAL, Difficulty::NORMAL, 4);
    setCounters(40.0f, 180.0f);
    EXPECT_FALSE(ads().checkInterstitialShow());
    // A real playing frame follows, so the stage needs a block and a ball, or that frame would end
    // play instead of adding its step.
    keepStageInPlay();
    gc().setCurrentGameState(State::PLAY_____PLAYING);
    frames(1);
    ASSERT_EQ(gc().m_CurrentGameState, State::PLAY_____PLAYING);
    // Exact equality holds because exactly one step was added to 180.
    EXPECT_EQ(ads().m_TimeCountForInterstitialShow, 180.0f + STEP);
    EXPECT_EQ(resultAfterPicture(State::CLEAR_____START), State::CLEAR_____INTERSTITIAL_SHOW_START);
    // Both counters start over with the showing.
    EXPECT_EQ(ads().m_TimeCountForInterstitialShow, 0.0f);
    EXPECT_EQ(ads().m_TimeCountForBannerAd1Show, 0.0f);
}

TEST_F(Ads, AGameOverShowsAnInterstitialUnderTheSameRules) {
    // Lost on its own: the last life goes with no ball left on a stage with a block.
    for (int stage : {3, 4}) {
        // A new start gives each stage fresh counters, untouched by the showing in the previous
        // round.
        start("");
        setStage(Layout::NORMAL, Difficulty::NORMAL, stage);
        // 181 seconds are one more than the interstitial limit and far past the banner's 30.
        play(181 * 60);
        keepStageInPlay();
        // The block stays while the ball goes, so the frame cannot count as a clear. With no lives
        // left it has to end the game.
        BallClass::m_BallClass[0]->setStatusAndVisible(0);
        Global::lifeNum = 0;
        gc().setCurrentGameState(State::PLAY_____PLAYING);
        frames(1);
        ASSERT_EQ(gc().m_CurrentGameState, State::GAME_OVER_____START);
        const State expected = stage >= 4 ? State::GAME_OVER_____INTERSTITIAL_SHOW_START
                                          : State::GAME_OVER_____RECTANGLE_AD_SHOW_WITH_NO_CLOSE_BUTTON;
        EXPECT_EQ(resultAfterPicture(State::GAME_OVER_____START), expected) << stage;
        // Slightly more than a second is enough to leave the interstitial state, whereas the
        // central banner stays up because its close button comes only after three seconds.
        frames(62);
        const State after = stage >= 4 ? State::GAME_OVER_____SHOW_MENU : State::GAME_OVER_____RECTANGLE_AD_SHOW_WITH_NO_CLOSE_BUTTON;
        EXPECT_EQ(gc().m_CurrentGameState, after) << stage;
    }
}

TEST_F(Ads, AnInterstitialStillLoadingCostsOneSecondAndIsAskedForAgain) {
    network().closeFullScreen();
    // The interstitial loaded at start-up is dropped, and the latency is raised before the new
    // request, so that no answer arrives during the test.
    ads().m_Interstitial.reset();
    script("ads latency 1000");
    ads().loadInterstitialAd();
    setStage(Layout::NORMAL, Difficulty::NORMAL, 5);
    play(200 * 60);
    EXPECT_EQ(resultAfterPicture(State::CLEAR_____START), State::CLEAR_____INTERSTITIAL_SHOW_START);
    EXPECT_EQ(count("interstitial is null"), 1);
    EXPECT_FALSE(network().fullScreen());
    // The frames bracket the one-second wait: after 55 the state still holds, and after 65 the
    // menu is up.
    frames(55);
    EXPECT_EQ(gc().m_CurrentGameState, State::CLEAR_____INTERSTITIAL_SHOW_START);
    frames(10);
    EXPECT_EQ(gc().m_CurrentGameState, State::CLEAR_____SHOW_MENU);
    // Nothing was shown, so nothing starts over and the next result asks again.
    EXPECT_GT(ads().m_TimeCountForInterstitialShow, 180.0f);
    EXPECT_EQ(resultAfterPicture(State::CLEAR_____START), State::CLEAR_____INTERSTITIAL_SHOW_START);
    EXPECT_EQ(count("interstitial is null"), 2);
}

TEST_F(Ads, CountersGrowOnlyInPlay) {
    setStage(Layout::NORMAL, Difficulty::NORMAL, 0);
    const State still[] = {State::PLAY_____TOUCH_WAIT, State::PAUSE,          State::GET_ITEM_____ITEM_SELECT,
                           State::MAIN_MENU,           State::SELECT_LEVEL,   State::SETTINGS,
                           State::CLEAR_____SHOW_MENU, State::GAME_OVER_____SHOW_MENU};
    for (State state : still) {
        setCounters(10.0f, 20.0f);
        // The reload counter is set as well, because it must stand still outside play just like
        // the two display counters.
        ads().m_TimeCountForCheckReload = 5.0f;
        gc().setCurrentGameState(state);
        frames(120);
        EXPECT_EQ(ads().m_TimeCountForBannerAd1Show, 10.0f) << static_cast<int>(state);
        EXPECT_EQ(ads().m_TimeCountForInterstitialShow, 20.0f) << static_cast<int>(state);
        EXPECT_EQ(ads().m_TimeCountForCheckReload, 5.0f) << static_cast<int>(state);
    }
    setCounters(0.0f, 0.0f);
    ads().m_TimeCountForCheckReload = 0.0f;
    keepStageInPlay();
    gc().setCurrentGameState(State::PLAY_____PLAYING);
    // Thirty real frames are half a second. The sums are compared with a tolerance because 1/60
    // has no exact float value.
    frames(30);
    ASSERT_EQ(gc().m_CurrentGameState, State::PLAY_____PLAYING);
    for (float counter : {ads().m_TimeCountForBannerAd1Show, ads().m_TimeCountForInterstitialShow,
                          ads().m_TimeCountForCheckReload}) {
        EXPECT_NEAR(counter, 0.5f, 1e-5f);
    }
}

TEST_F(Ads, TheFrameStepInPlayAllocatesNothing) {
    // The state is set without entering it, so only the controller's own step is measured.
    gc().m_CurrentGameState = State::PLAY_____PLAYING;
    AllocationCounter::start();
    for (int i = 0; i < 60 * 60; ++i) ads().onFrame();  // a minute, short of the 90 s reload
    EXPECT_EQ(AllocationCounter::stop(), 0);
    // The tolerance is wider than for short runs because 3600 additions pile up rounding error.
    EXPECT_NEAR(ads().m_TimeCountForInterstitialShow, 60.0f, 1e-2f);
}

TEST_F(Ads, DisplayCountersStopJustPastTheHour) {
    // Half a step below the hour, a counter is still allowed to grow. One frame carries it to
    // about half a step past 3600, where it stops for good, so the cap is tested before adding and
    // the value is not clamped to 3600.
    setCounters(3600.0f - 0.5f * STEP, 3600.0f - 0.5f * STEP);
    play(1);
    const float stopped = ads().m_TimeCountForBannerAd1Show;
    EXPECT_GT(stopped, 3600.0f);
    EXPECT_LT(stopped, 3600.0f + STEP);
    play(600);
    EXPECT_EQ(ads().m_TimeCountForBannerAd1Show, stopped);
    EXPECT_EQ(ads().m_TimeCountForInterstitialShow, stopped);
}

TEST_F(Ads, EveryNinetySecondsOfPlayReloadsTheInterstitialAndTheVideo) {
    // An interstitial that failed to open stays in its slot, used up, with no close to reload it.
    script("ads fail-open interstitial");
    // Both counters are set past their limits, so the pacing rules cannot be what stops this
    // showing.
    setCounters(100.0f, 200.0f);
    ads().showInterstitial();
    frames(5);
    EXPECT_EQ(count("failed to open interstitial ad"), 1);
    ASSERT_TRUE(ads().m_Interstitial);
    // The slot is not empty, yet its interstitial cannot be shown. A reload that tested only for
    // an empty slot would never replace it.
    EXPECT_FALSE(ads().m_Interstitial->canShowAd());

    // Half a step short of 90, so that exactly one playing frame crosses the limit and sets the
    // counter back to zero.
    ads().m_TimeCountForCheckReload = 90.0f - 0.5f * STEP;
    play(1);
    EXPECT_EQ(ads().m_TimeCountForCheckReload, 0.0f);
    EXPECT_EQ(count("auto reload"), 1);
    EXPECT_EQ(count("rewarded ad1 is already loaded"), 1);
    // The reload only sends a request, and the answer arrives during these frames.
    frames(30);
    EXPECT_TRUE(ads().m_Interstitial && ads().m_Interstitial->canShowAd());
    EXPECT_EQ(count("received interstitial ad"), 2);

    // The next reload finds it loaded and leaves it.
    play(90 * 60 + 30);
    EXPECT_EQ(count("auto reload"), 2);
    EXPECT_EQ(count("interstitial ad is already loaded"), 1);
    EXPECT_EQ(count("received interstitial ad"), 2);
}

TEST_F(Ads, ALongAbsenceStartsThePacingOver) {
    // Time away is measured with fractions of a second: 180.05 s counts as more than 180,
    // whole seconds read on either side would have made it 180.
    struct Case {
        int64_t awayMicros;
        bool reset;
        const char* shown;
    };
    const Case cases[] = {{181000000, true, "181"},     {180050000, true, "180.05"},  {180000001, true, "180.000001"},
                          {180000000, false, "180"},    {179950000, false, "179.95"}, {179000000, false, "179"}};
    // Starting at 0.9 of a second exposes whole-second reading: 180.05 seconds later the clock
    // shows 180.95 past the same second, and the truncated difference would be 180, which is not
    // past the limit.
    advanceClock(0, 900000);  // the game left a little before a whole second
    for (const Case& c : cases) {
        setCounters(100.0f, 200.0f);
        ads().m_TimeCountForCheckReload = 40.0f;
        engine().pauseApp(true);
        advanceClock(0, c.awayMicros);
        engine().pauseApp(false);
        EXPECT_EQ(ads().m_TimeCountForBannerAd1Show, c.reset ? 0.0f : 100.0f) << c.shown;
        EXPECT_EQ(ads().m_TimeCountForInterstitialShow, c.reset ? 0.0f : 200.0f) << c.shown;
        // An absence resets only the two display counters, so the reload keeps its place.
        EXPECT_EQ(ads().m_TimeCountForCheckReload, 40.0f) << c.shown;
        // The log prints the time away without trailing zeros, and each duration occurs once, so a
        // count of 1 picks out this very case.
        EXPECT_EQ(count(std::string("timeSincePlayStop:") + c.shown + "[sec] limitTime[sec]:180"), 1) << c.shown;
    }
    // Three of the six absences exceed 180 seconds, and only those write this line.
    EXPECT_EQ(count("clear time count"), 3);
}

TEST_F(Ads, TheAdFreeHourLastsFromTheLatestReward) {
    struct Case {
        int64_t clock;
        bool inHour;
    };
    EXPECT_FALSE(ads().isInAdFreeTime(false));  // never rewarded
    earnAdFreeHour();
    ASSERT_EQ(ads().m_OneHourAdFreeRewardReceivedTime, T);
    EXPECT_EQ(count("received gift(reward1)"), 1);
    // The hour includes second 3599 and excludes 3600. A clock set back to before the reward still
    // counts as inside it.
    for (const Case& c : {Case{T + 3599, true}, Case{T + 3600, false}, Case{T - 500, true}}) {
        m_Host->platform().setUnixTime(c.clock);
        EXPECT_EQ(ads().isInAdFreeTime(false), c.inHour) << c.clock - T;
    }
    // A second reward starts a fresh hour; hours don't add up.
    m_Host->platform().setUnixTime(T + 1800);
    // The first video is used up, so its replacement gets two seconds to load before it can be
    // watched.
    frames(120);
    earnAdFreeHour();
    ASSERT_EQ(ads().m_OneHourAdFreeRewardReceivedTime, T + 1800);
    // The second reward came at 1800, so the hour ends at 1800 + 3600 = 5400.
    for (const Case& c : {Case{T + 5399, true}, Case{T + 5400, false}}) {
        m_Host->platform().setUnixTime(c.clock);
        EXPECT_EQ(ads().isInAdFreeTime(false), c.inHour) << c.clock - T;
    }
}

TEST_F(Ads, AVideoClosedEarlyGrantsNothingAndTheNextOneLoads) {
    // The player is set to close the video after two seconds, before the reward is earned.
    script("ads player skip\nads player close-after 2");
    earnAdFreeHour();
    // Zero is the value of the reward time when there has been no reward.
    EXPECT_EQ(ads().m_OneHourAdFreeRewardReceivedTime, 0);
    EXPECT_EQ(count("closed rewarded ad1"), 1);
    frames(30);
    EXPECT_TRUE(ads().isRewardAd1Ready());
}

TEST_F(Ads, WatchingTheVideoHidesTheBottomBanner) {
    gc().setCurrentGameState(State::PAUSE);
    ASSERT_TRUE(banner2Visible());
    ads().showRewardedAd1();
    // Checked before any frame runs, so the banner must be hidden by the call itself and not when
    // the video opens.
    EXPECT_FALSE(banner2Visible());
    frames(5);
    EXPECT_TRUE(fullScreenIs(ads::AdKind::Rewarded));
}

TEST_F(Ads, TheAdFreeHourSilencesBannersAndInterstitialsButNotTheCounters) {
    setStage(Layout::NORMAL, Difficulty::NORMAL, 6);
    earnAdFreeHour();
    setCounters(40.0f, 200.0f);
    gc().setCurrentGameState(State::PAUSE);
    // PAUSE normally shows the bottom banner, so the ad-free hour must be what keeps it hidden.
    EXPECT_FALSE(banner2Visible());
    ads().showBannerAd1();
    EXPECT_FALSE(banner1Visible());
    // A refused showing must not restart the 30 seconds, as that would delay the banner once the
    // hour is over.
    EXPECT_EQ(ads().m_TimeCountForBannerAd1Show, 40.0f);
    play(60);
    EXPECT_NEAR(ads().m_TimeCountForBannerAd1Show, 41.0f, 1e-3f);
    // Both counters are past their limits and the stage is late enough, so only the ad-free hour
    // can send this result straight to the menu.
    EXPECT_EQ(resultAfterPicture(State::CLEAR_____START), State::CLEAR_____SHOW_MENU);
    EXPECT_FALSE(banner2Visible());
    EXPECT_FALSE(network().fullScreen());
    // The ad-free button stays: another video may be watched during the hour.
    EXPECT_TRUE(ads().isRewardAd1Ready());

    // The counters kept their values through the hour, so an interstitial is due as soon as it
    // ends.
    advanceClock(3600);
    EXPECT_EQ(resultAfterPicture(State::CLEAR_____START), State::CLEAR_____INTERSTITIAL_SHOW_START);
}

TEST_F(Ads, TheAdFreeHourSurvivesARestart) {
    const std::string folder = testing::TempDir() + "brickstorm-ad-free-hour";
    // Files left over from an interrupted run would bring their own reward time, so the folder is
    // cleared first.
    std::filesystem::remove_all(folder);
    m_Host->setDataFolder(folder);
    advanceClock(500);
    earnAdFreeHour();
    ASSERT_EQ(ads().m_OneHourAdFreeRewardReceivedTime, T + 500);

    // A new run on the same folder, 1,000 s later: the hour is still on.
    m_Runner.reset();
    m_Host.reset();
    m_Host = std::make_unique<HeadlessScenarioHost>();
    m_Host->setDataFolder(folder);
    m_Host->platform().setUnixTime(T + 1500);
    m_Host->startGame();
    // This run has no scenario runner, so the engine is stepped directly.
    for (int i = 0; i < 60; ++i) engine().step();
    // The saved moment must come back unchanged. Only 1,000 of the 3,600 seconds have passed since
    // then.
    EXPECT_EQ(ads().m_OneHourAdFreeRewardReceivedTime, T + 500);
    EXPECT_TRUE(ads().isInAdFreeTime(false));
    gc().setCurrentGameState(State::PAUSE);
    EXPECT_FALSE(banner2Visible());
    std::filesystem::remove_all(folder);
}

TEST_F(Ads, TheReportRightAfterARewardReadsTheHourJustStarted) {
    earnAdFreeHour();
    const size_t before = messages().size();
    ads().logAll();
    const std::vector<std::string> all = messages();
    // A report is always eight lines, so the last eight messages can be compared by position.
    ASSERT_EQ(all.size(), before + 8);
    const std::vector<std::string> block(all.end() - 8, all.end());
    const std::string hyphens(27, '-');
    EXPECT_EQ(block[0], hyphens + "log start" + hyphens);
    EXPECT_EQ(block[1], AdControllerBase::localDateTimeText(T));
    EXPECT_EQ(block[2], "0.00[min] after AdFreeTime started");
    EXPECT_EQ(block[3], "you are IN ad free time!");
    // No play has taken place, so the three counters are still at zero.
    EXPECT_EQ(block[4], "0.0[s]: banner ad1 count time>>>max:30[s]");
    EXPECT_EQ(block[5], "0.0[s]: interstitial count time>>>max:180[s]");
    EXPECT_EQ(block[6], "0.0[s]: auto reload count time (interstitial, reward): >>>max:90[s]");
    EXPECT_EQ(block[7], hyphens + "log end" + hyphens);

    // 3600 + 750 = 4350 seconds since the reward are 72.50 minutes, which is past the hour.
    advanceClock(3600 + 750);
    // The value 12.26 shows that the report rounds to one decimal: it prints 12.3, where cutting
    // off would give 12.2.
    setCounters(12.26f, 200.0f);
    ads().logAll();
    const std::vector<std::string> later = messages();
    // Counting back from the end, the sixth-last message is the third line of the new report.
    EXPECT_EQ(later[later.size() - 6], "72.50[min] after AdFreeTime started");
    EXPECT_EQ(later[later.size() - 5], "you are NOT in ad free time!");
    EXPECT_EQ(later[later.size() - 4], "12.3[s]: banner ad1 count time>>>max:30[s]");
    EXPECT_EQ(later[later.size() - 3], "200.0[s]: interstitial count time>>>max:180[s]");
}

TEST_F(Ads, LogLinesCarryTheTagAndTheLocalTime) {
    ads().log("hello");
    const std::string last = engine().log().lines().back().text;
    EXPECT_EQ(last, std::string(AdControllerBase::LOG_TAG) + ": " + AdControllerBase::localDateTimeText(T) + " : hello");
}

// The game goes on whatever the network does: nothing waits for an answer that doesn't come.
TEST_F(Ads, ResultsAndMenusGoOnWithANetworkThatFailsOrNeverAnswers) {
    // The three settings cover a network that is switched off, one that stays silent and one that
    // refuses every load.
    for (const char* settings : {"ads off", "ads never-answer on", "ads fail-load all"}) {
        start(settings);
        frames(600);
        EXPECT_FALSE(ads().m_Interstitial) << settings;
        EXPECT_FALSE(ads().isRewardAd1Ready()) << settings;
        setStage(Layout::NORMAL, Difficulty::NORMAL, 5);

        // The central banner is due: an empty panel, then the close button 3 s later.
        setCounters(40.0f, 10.0f);
        EXPECT_EQ(resultAfterPicture(State::CLEAR_____START), State::CLEAR_____RECTANGLE_AD_SHOW_WITH_NO_CLOSE_BUTTON)
            << settings;
        for (const ads::BannerState& banner : network().banners()) EXPECT_FALSE(banner.m_loaded) << settings;
        frames(3 * 60 + 2);
        EXPECT_EQ(gc().m_CurrentGameState, State::CLEAR_____RECTANGLE_AD_SHOW_WITH_CLOSE_BUTTON) << settings;
        // These calls must be harmless when no ad has loaded.
        ads().hideBannerAd1();
        ads().hideBannerAd2();
        ads().requestAd1();
        gc().setCurrentGameState(State::CLEAR_____SHOW_MENU);

        // An interstitial is due: one second in its state, then the menu.
        setCounters(40.0f, 200.0f);
        EXPECT_EQ(resultAfterPicture(State::GAME_OVER_____START), State::GAME_OVER_____INTERSTITIAL_SHOW_START)
            << settings;
        frames(62);
        EXPECT_EQ(gc().m_CurrentGameState, State::GAME_OVER_____SHOW_MENU) << settings;
        EXPECT_FALSE(network().fullScreen()) << settings;

        // The ad-free button does nothing without a video.
        ads().showRewardedAd1();
        EXPECT_EQ(count("reward ad1 is null"), 1) << settings;
        // 100 seconds of play pass the 90-second reload once, and the frames after it give the
        // network time to answer.
        play(100 * 60);  // the reload asks again, and is answered as badly
        frames(120);
        EXPECT_FALSE(ads().isRewardAd1Ready()) << settings;
        gc().setCurrentGameState(State::PAUSE);
        gc().setCurrentGameState(State::MAIN_MENU);
        EXPECT_EQ(gc().m_CurrentGameState, State::MAIN_MENU);
    }
}

TEST_F(Ads, NotificationsFromAnotherThreadRunOnTheMainThreadBetweenFrames) {
    // The starting values are ones the checks would reject, so a notification that never runs
    // cannot pass by accident.
    struct Seen {
        std::thread::id thread;
        bool insideFrameStep = true;
        long long frame = -1;
        int runs = 0;
    } seen;
    engine::Engine& e = engine();
    std::thread poster([&] {
        network().notifications().post([&] {
            seen.thread = std::this_thread::get_id();
            seen.insideFrameStep = e.insideFrameStep();
            seen.frame = e.time().frameCount();
            ++seen.runs;
        });
    });
    // The thread has ended before anything is read, so the notification is certainly queued and
    // has not run.
    poster.join();
    EXPECT_EQ(seen.runs, 0);  // nothing runs until the frame boundary
    // The notification is expected at the boundary after the first of the three frames, when the
    // frame count has gone up by one.
    const long long next = e.time().frameCount() + 1;
    frames(3);
    // Three frames pass but the notification runs once, so it is taken off the queue when
    // delivered.
    EXPECT_EQ(seen.runs, 1);
    EXPECT_EQ(seen.thread, std::this_thread::get_id());
    EXPECT_FALSE(seen.insideFrameStep);
    EXPECT_EQ(seen.frame, next);
}

// Five rounds mix playing time, results and videos. The evidence is the log, in which no line may
// be marked as an error.
TEST_F(Ads, NoHandlerOfTheControllerEverRunsInsideTheFrameStep) {
    // A round of everything the network reports: loads, an interstitial and a rewarded video.
    script("ads flaky");
    setStage(Layout::NORMAL, Difficulty::NORMAL, 5);
    for (int round = 0; round < 5; ++round) {
        play(200 * 60);
        resultAfterPicture(State::CLEAR_____START);
        frames(5 * 60);
        // With a flaky network the video may be missing, and a round then simply goes on without
        // it.
        if (ads().isRewardAd1Ready()) earnAdFreeHour();
        // Ends an ad-free hour earned in this round, which would otherwise keep interstitials away
        // in the next one.
        advanceClock(3600);
    }
    // Shows that the rounds really loaded interstitials, so that a clean log means something.
    EXPECT_GT(count("received interstitial ad"), 1);
    for (const engine::Log::Line& line : engine().log().lines()) EXPECT_FALSE(line.error) << line.text;
}

// The controller on its own, without the game, to see what it hands the save files.
class SavingAdController : public AdController {
public:
    // Notes the reward time at each save and then passes the call on to the real controller.
    void saveOneHourAdFreeRewardReceivedTime() override {
        m_Saved.push_back(m_OneHourAdFreeRewardReceivedTime);
        AdController::saveOneHourAdFreeRewardReceivedTime();
    }
    std::vector<int64_t> m_Saved;
};

TEST(AdControllerAlone, EveryRewardIsSavedAtOnce) {
    engine::HeadlessBackend backend;
    engine::HeadlessPlatform platform("");  // saves nothing
    engine::Engine engine(backend, platform);
    engine.time().setFixedDeltaTime(STEP);
    auto* controller = engine.scene().createObject("AdController").addComponent<SavingAdController>();
    auto network = std::make_unique<ads::SimulatedAdNetwork>();
    // The reference is taken before the pointer is moved into the controller, which owns the
    // network from then on. The hook below still needs to reach it.
    ads::SimulatedAdNetwork& simulated = *network;
    controller->setAdNetwork(std::move(network));
    // Stands in for what the game does between frames: the simulated clock moves first, so that
    // answers due at this moment go out in the same pass.
    engine.addBetweenFramesHook([&] {
        simulated.setTime(engine.time().realtimeSinceStartup());
        simulated.deliverNotifications();
    });
    ASSERT_EQ(AdControllerBase::instance(), controller);
    for (int i = 0; i < 60; ++i) engine.step();
    for (int64_t at : {T, T + 1800}) {
        platform.setUnixTime(at);
        ASSERT_TRUE(controller->isRewardAd1Ready());
        controller->showRewardedAd1();
        // Seven seconds are enough for the video to play, grant its reward and close, and for the
        // next one to load before the second round.
        for (int i = 0; i < 7 * 60; ++i) engine.step();
    }
    // Two rewards must give exactly two saves, each carrying its own time.
    EXPECT_EQ(controller->m_Saved, (std::vector<int64_t>{T, T + 1800}));
}

}  // namespace
