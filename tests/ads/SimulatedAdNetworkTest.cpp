/*
 * Exercises the simulated ad network on a simulated clock, so no test waits for real time. A test
 * builds a network from a settings text, starts loads or shows ads, moves the clock with advance()
 * or setTime(), and then calls deliverNotifications(), which is where handlers run. The handlers
 * write into local counters and event lists that the expectations read. Keeping the clock step and
 * the delivery apart lets tests look at the state between the two.
 */
#include "ads/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using ads::AdError;
using ads::AdKind;
using ads::AdPosition;
using ads::AdRequest;
using ads::AdSize;
using ads::InterstitialAd;
using ads::RewardedAd;
using ads::SimulatedAdNetwork;
using ads::SimulationSettings;

// Uses EXPECT because ASSERT can't be used in a function that returns a value; a rejected text
// marks the test as failed but the test goes on.
SimulationSettings settingsOf(const std::string& text)
{
    SimulationSettings settings;
    std::string error;
    EXPECT_TRUE(SimulationSettings::parse(text, settings, error)) << error;
    return settings;
}

// One frame of the host: time first, then the notifications, as the engine's loop does.
void frame(SimulatedAdNetwork& network, double seconds)
{
    network.advance(seconds);
    network.deliverNotifications();
}

// Counts the answers instead of keeping a flag, so that a second answer to the same request is
// noticed.
template <typename Ad>
struct LoadResult {
    int m_answers = 0;
    std::unique_ptr<Ad> m_ad;
    std::optional<AdError> m_error;
};

// The callback keeps a reference to `result`, so the result must stay at the same address until
// the request has been answered.
template <typename Ad>
auto recordInto(LoadResult<Ad>& result)
{
    return [&result](std::unique_ptr<Ad> ad, const std::optional<AdError>& error) {
        ++result.m_answers;
        result.m_ad = std::move(ad);
        result.m_error = error;
    };
}

// Moves the network's clock forward by ten seconds to get past the load latency. Tests that
// measure durations therefore read network.time() after this call instead of assuming zero.
std::unique_ptr<InterstitialAd> loadedInterstitial(SimulatedAdNetwork& network)
{
    LoadResult<InterstitialAd> result;
    network.loadInterstitial("interstitial-unit", AdRequest(), recordInto(result));
    frame(network, 10.0);
    EXPECT_TRUE(result.m_ad);
    return std::move(result.m_ad);
}

// Advances the clock by ten seconds like loadedInterstitial; loading one ad of each kind takes
// twenty.
std::unique_ptr<RewardedAd> loadedRewarded(SimulatedAdNetwork& network)
{
    LoadResult<RewardedAd> result;
    network.loadRewarded("rewarded-unit", AdRequest(), recordInto(result));
    frame(network, 10.0);
    EXPECT_TRUE(result.m_ad);
    return std::move(result.m_ad);
}

// Counts answers to one request of the given kind; the banner is kept alive in m_banner.
struct Request {
    std::unique_ptr<ads::BannerView> m_banner;
    LoadResult<InterstitialAd> m_interstitial;
    LoadResult<RewardedAd> m_rewarded;
    int m_bannerAnswers = 0;
    bool m_bannerLoaded = false;
    std::optional<AdError> m_bannerError;

    // The banner handlers capture `this` and the load callbacks refer to members, so a Request
    // must not be moved or copied once started. Handlers are set before load() so that no answer
    // can be missed.
    void start(SimulatedAdNetwork& network, AdKind kind)
    {
        switch (kind) {
        case AdKind::Banner:
            m_banner = network.createBanner("banner-unit", AdSize::banner(), AdPosition::Top);
            m_banner->setLoadedHandler([this] {
                ++m_bannerAnswers;
                m_bannerLoaded = true;
            });
            m_banner->setFailedToLoadHandler([this](const AdError& error) {
                ++m_bannerAnswers;
                m_bannerError = error;
            });
            m_banner->load(AdRequest());
            break;
        case AdKind::Interstitial:
            network.loadInterstitial("interstitial-unit", AdRequest(), recordInto(m_interstitial));
            break;
        case AdKind::Rewarded:
            network.loadRewarded("rewarded-unit", AdRequest(), recordInto(m_rewarded));
            break;
        }
    }
    // The sum works for any kind because a Request is started with one kind only; the other
    // counters stay 0.
    int answers() const { return m_bannerAnswers + m_interstitial.m_answers + m_rewarded.m_answers; }
    bool filled() const { return m_bannerLoaded || m_interstitial.m_ad || m_rewarded.m_ad; }
    // Returns whichever error was recorded, or an empty optional if the request was filled or is
    // still unanswered.
    std::optional<AdError> error() const
    {
        return m_bannerError ? m_bannerError : m_interstitial.m_error ? m_interstitial.m_error : m_rewarded.m_error;
    }
};

const AdKind ALL_KINDS[] = {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded};

// Looks just before and exactly at the deadline: a request made at 10.0 with a latency of 1.5 is
// due at 11.5, so 11.49 must bring nothing.
TEST(SimulatedAdNetwork, AnswersEveryRequestExactlyWhenItsLatencyHasPassed)
{
    for (AdKind kind : ALL_KINDS) {
        SimulatedAdNetwork network(settingsOf("latency=1.5"));
        // Starting away from zero shows that latency is counted from the request and not from the
        // start of the clock.
        network.setTime(10.0);
        Request request;
        request.start(network, kind);

        network.setTime(11.49);
        network.deliverNotifications();
        EXPECT_EQ(request.answers(), 0);

        network.setTime(11.5);
        network.deliverNotifications();
        EXPECT_EQ(request.answers(), 1);
        EXPECT_TRUE(request.filled());

        // A long wait afterwards must not produce a second answer.
        frame(network, 100.0);
        EXPECT_EQ(request.answers(), 1);
    }
}

// The latency is reached over two frames, 1.9 and then 0.1 seconds, so the network has to add up
// the time passed. isInitialised() must change together with the completion callback.
TEST(SimulatedAdNetwork, InitialisationCompletesAfterTheLatency)
{
    SimulatedAdNetwork network(settingsOf("latency=2"));
    int completions = 0;
    network.initialise([&] { ++completions; });
    frame(network, 1.9);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(network.isInitialised());
    frame(network, 0.1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(network.isInitialised());
}

// Makes 200 loads per setting and checks the number filled against a range. For fill=0.5 about 100
// are expected and 70 to 130 accepted; for fill=0.1 about 20 and 5 to 40. The fixed seeds make the
// partial cases repeatable.
TEST(SimulatedAdNetwork, FillRateDecidesHowManyLoadsGetAnAd)
{
    struct Case {
        const char* settings;
        int minimumFilled;
        int maximumFilled;
    };
    const Case cases[] = {
        {"fill=0", 0, 0},
        {"off", 0, 0},
        {"fill=1", 200, 200},
        {"fill=0.5,seed=3", 70, 130},
        {"fill=0.1,seed=3", 5, 40},
    };
    for (const Case& c : cases) {
        SimulatedAdNetwork network(settingsOf(c.settings));
        // Sized up front, because the callbacks hold references to the elements and growing the
        // vector would move them.
        std::vector<LoadResult<InterstitialAd>> results(200);
        for (LoadResult<InterstitialAd>& result : results) {
            network.loadInterstitial("interstitial-unit", AdRequest(), recordInto(result));
        }
        frame(network, 1.0);
        int filled = 0;
        for (const LoadResult<InterstitialAd>& result : results) {
            ASSERT_EQ(result.m_answers, 1);
            // Exactly one of ad and error must be present, never both or neither.
            EXPECT_NE(!!result.m_ad, result.m_error.has_value());
            if (result.m_ad) {
                ++filled;
            } else {
                EXPECT_EQ(result.m_error->code(), AdError::Code::NoFill);
            }
        }
        EXPECT_GE(filled, c.minimumFilled) << c.settings;
        EXPECT_LE(filled, c.maximumFilled) << c.settings;
    }
}

// Writes the outcome of 64 loads as a string of 1s and 0s. Equal seeds must give the same string,
// and a different seed a different one, which shows that the seed is really used.
TEST(SimulatedAdNetwork, TheSameSeedGivesTheSameFills)
{
    auto fills = [](const char* settings) {
        // A fresh network for each run starts the random sequence from its seed again.
        SimulatedAdNetwork network(settingsOf(settings));
        std::vector<LoadResult<RewardedAd>> results(64);
        for (LoadResult<RewardedAd>& result : results) {
            network.loadRewarded("rewarded-unit", AdRequest(), recordInto(result));
        }
        frame(network, 1.0);
        std::string pattern;
        for (const LoadResult<RewardedAd>& result : results) {
            pattern += result.m_ad ? '1' : '0';
        }
        return pattern;
    };
    EXPECT_EQ(fills("fill=0.5,seed=11"), fills("fill=0.5,seed=11"));
    EXPECT_NE(fills("fill=0.5,seed=11"), fills("fill=0.5,seed=12"));
}

// Tries each kind as the failing one and loads all three kinds on the same network, so a failure
// must neither spread to other kinds nor disturb the loads that follow it.
TEST(SimulatedAdNetwork, AForcedLoadFailureHitsOnlyItsKind)
{
    for (AdKind failing : ALL_KINDS) {
        const char* setting = failing == AdKind::Banner ? "fail-load=banner"
            : failing == AdKind::Interstitial            ? "fail-load=interstitial"
                                                         : "fail-load=rewarded";
        SimulatedAdNetwork network(settingsOf(setting));
        for (AdKind kind : ALL_KINDS) {
            // Lives for one round only, so its banner is gone before the next kind is tried.
            Request request;
            request.start(network, kind);
            frame(network, 1.0);
            ASSERT_EQ(request.answers(), 1) << setting;
            EXPECT_EQ(request.filled(), kind != failing) << setting;
            if (kind == failing) {
                EXPECT_EQ(request.error()->code(), AdError::Code::NetworkError) << setting;
            }
        }
    }
}

// The mistake is still reported through the callback, once, and not by silence or a different
// error code.
TEST(SimulatedAdNetwork, AnEmptyUnitIdIsAnInvalidRequest)
{
    SimulatedAdNetwork network;
    LoadResult<RewardedAd> result;
    network.loadRewarded("", AdRequest(), recordInto(result));
    frame(network, 1.0);
    ASSERT_EQ(result.m_answers, 1);
    EXPECT_FALSE(result.m_ad);
    EXPECT_EQ(result.m_error->code(), AdError::Code::InvalidRequest);
}

// Covers initialisation as well as all three kinds of load.
TEST(SimulatedAdNetwork, NeverAnswerLosesRequestsForGood)
{
    SimulatedAdNetwork network(settingsOf("never-answer=on"));
    int initialised = 0;
    network.initialise([&] { ++initialised; });
    Request lost[3];
    for (int i = 0; i < 3; ++i) {
        lost[i].start(network, ALL_KINDS[i]);
    }
    // Ten simulated minutes, delivering after every second.
    for (int i = 0; i < 600; ++i) {
        frame(network, 1.0);
    }
    EXPECT_EQ(initialised, 0);
    EXPECT_FALSE(network.isInitialised());
    // Lost requests are dropped, not kept waiting, so none of them counts as pending.
    EXPECT_EQ(network.pendingRequests(), 0);

    std::string error;
    ASSERT_TRUE(network.command({"never-answer", "off"}, error)) << error;
    Request later;
    later.start(network, AdKind::Interstitial);
    frame(network, 1.0);
    // Turning the setting off helps new requests only; the three lost ones stay unanswered.
    for (const Request& request : lost) {
        EXPECT_EQ(request.answers(), 0);
    }
    EXPECT_EQ(later.answers(), 1);
}

// Follows one interstitial through show, opened, scripted close and closed, checking the network's
// full-screen state next to the events the game hears.
TEST(SimulatedAdNetwork, InterstitialOpensAndThePlayerClosesItAfterTheScriptedSeconds)
{
    SimulatedAdNetwork network(settingsOf("player=close-after:3"));
    std::unique_ptr<InterstitialAd> ad = loadedInterstitial(network);
    std::vector<std::string> events;
    ad->setOpenedHandler([&] { events.push_back("opened"); });
    // The game's closed handler replaces the ad at once, which destroys this handler while it
    // runs; it must still be able to use what it captured afterwards.
    ad->setClosedHandler([&] {
        ad.reset();
        events.push_back("closed");
    });
    ad->setFailedToOpenHandler([&](const AdError&) { events.push_back("failed"); });

    ASSERT_TRUE(ad->canShowAd());
    const double shownAt = network.time();
    ad->show();
    // The ad counts as used from show() on, before the opened notification has been delivered.
    EXPECT_FALSE(ad->canShowAd());
    network.deliverNotifications();
    EXPECT_EQ(events, std::vector<std::string>({"opened"}));
    ASSERT_TRUE(network.fullScreen());
    EXPECT_EQ(network.fullScreen()->m_kind, AdKind::Interstitial);
    EXPECT_EQ(network.fullScreen()->m_unitId, "interstitial-unit");
    EXPECT_DOUBLE_EQ(*network.fullScreen()->m_closesInSeconds, 3.0);

    network.setTime(shownAt + 2.99);
    network.deliverNotifications();
    ASSERT_TRUE(network.fullScreen());
    // 3.0 - 2.99 leaves 0.01 seconds; the tolerance absorbs floating-point error.
    EXPECT_NEAR(*network.fullScreen()->m_closesInSeconds, 0.01, 1e-9);
    EXPECT_EQ(events.size(), 1u);

    network.setTime(shownAt + 3.0);
    // The clock alone takes the ad off the screen. The closed event is only queued at this point
    // and arrives with the delivery below.
    EXPECT_FALSE(network.fullScreen());
    network.deliverNotifications();
    EXPECT_EQ(events, std::vector<std::string>({"opened", "closed"}));
    // Empty because the closed handler reset it, which shows that the handler ran to its end.
    EXPECT_FALSE(ad);
}

// Each case lists the expected events in order, with the reward before the close. In the first
// case the close-after of 2 seconds does not cut the video short: a watching player stays until
// second 5.
TEST(SimulatedAdNetwork, RewardedVideoGrantsTheRewardOnlyWhenWatchedToTheEnd)
{
    struct Case {
        const char* settings;
        double frameSeconds;
        std::vector<std::string> events;
        // Measured when the closed handler runs, so it includes the wait for the frame to end.
        // With 10-second frames a close that is due at 2 seconds is heard at 10.
        double closedAfter;
    };
    const Case cases[] = {
        {"player=watch,video=5,player=close-after:2", 0.25, {"opened", "reward 1", "closed"}, 5.0},
        {"player=skip,video=5,player=close-after:2", 0.25, {"opened", "closed"}, 2.0},
        // Skipping only after the end is watching it to the end.
        {"player=skip,video=5,player=close-after:8", 0.25, {"opened", "reward 1", "closed"}, 8.0},
        // One long frame past both moments must not grant what the player skipped.
        {"player=skip,video=5,player=close-after:2", 10.0, {"opened", "closed"}, 10.0},
        {"player=watch,video=5,reward=coins:7", 10.0, {"opened", "reward 7", "closed"}, 10.0},
    };
    for (const Case& c : cases) {
        SimulatedAdNetwork network(settingsOf(c.settings));
        std::unique_ptr<RewardedAd> ad = loadedRewarded(network);
        std::vector<std::string> events;
        std::optional<double> closedAt;
        ad->setOpenedHandler([&] { events.push_back("opened"); });
        ad->setClosedHandler([&] {
            events.push_back("closed");
            closedAt = network.time();
        });
        const double shownAt = network.time();
        ad->show([&](const ads::AdReward& reward) { events.push_back("reward " + std::to_string(reward.amount())); });
        // The limit of 100 frames ends the loop even if the close never comes; with frames of 0.25
        // seconds that is 25 simulated seconds.
        for (int i = 0; i < 100 && !closedAt; ++i) {
            frame(network, c.frameSeconds);
        }
        EXPECT_EQ(events, c.events) << c.settings;
        ASSERT_TRUE(closedAt) << c.settings;
        EXPECT_NEAR(*closedAt - shownAt, c.closedAfter, 1e-9) << c.settings;
        EXPECT_FALSE(network.fullScreen()) << c.settings;
    }
}

// Closes by hand after 4 of the video's 5 seconds, and then lets time run past the point where the
// reward would have come.
TEST(SimulatedAdNetwork, TheUserClosingAVideoEarlyGetsNothing)
{
    SimulatedAdNetwork network(settingsOf("player=manual,video=5"));
    std::unique_ptr<RewardedAd> ad = loadedRewarded(network);
    int rewards = 0;
    int closes = 0;
    ad->setClosedHandler([&] { ++closes; });
    ad->show([&](const ads::AdReward&) { ++rewards; });
    // 240 frames of 1/60 second make 4 seconds; the many small additions are why the remaining
    // time is compared with a tolerance.
    for (int i = 0; i < 60 * 4; ++i) {
        frame(network, 1.0 / 60.0);
    }
    ASSERT_TRUE(network.fullScreen());
    // With a manual player no closing time is scheduled, so the optional is empty.
    EXPECT_FALSE(network.fullScreen()->m_closesInSeconds);
    EXPECT_NEAR(network.fullScreen()->m_videoRemainingSeconds, 1.0, 1e-6);

    EXPECT_TRUE(network.closeFullScreen());
    // The second call finds nothing on screen and returns false, and it must not cause a second
    // closed event.
    EXPECT_FALSE(network.closeFullScreen());
    frame(network, 10.0);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rewards, 0);
}

// Earning the reward and closing are separate steps here: one 30-second frame passes the end of
// the 5-second video, yet the ad stays up until closeFullScreen().
TEST(SimulatedAdNetwork, AManualPlayerEarnsTheRewardAndStaysUntilClosing)
{
    SimulatedAdNetwork network(settingsOf("player=manual,video=5"));
    std::unique_ptr<RewardedAd> ad = loadedRewarded(network);
    std::vector<std::string> events;
    ad->setClosedHandler([&] { events.push_back("closed"); });
    ad->show([&](const ads::AdReward&) { events.push_back("reward"); });
    frame(network, 30.0);
    EXPECT_EQ(events, std::vector<std::string>({"reward"}));
    ASSERT_TRUE(network.fullScreen());
    EXPECT_TRUE(network.fullScreen()->m_rewardEarned);

    network.closeFullScreen();
    network.deliverNotifications();
    EXPECT_EQ(events, std::vector<std::string>({"reward", "closed"}));
}

// Runs three settings against both full-screen kinds. An ad that fails to open must report just
// that failure, with no opened, reward or closed event, and can't be shown again afterwards.
TEST(SimulatedAdNetwork, AFailureToOpenIsReportedAndUsesTheAdUp)
{
    const char* cases[] = {"fail-open=interstitial", "fail-open=rewarded", "fail-open-rate=1"};
    for (const char* setting : cases) {
        for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
            SimulatedAdNetwork network(settingsOf(setting));
            std::unique_ptr<ads::FullScreenAd> ad;
            std::unique_ptr<InterstitialAd> interstitial;
            std::unique_ptr<RewardedAd> rewarded;
            if (kind == AdKind::Interstitial) {
                interstitial = loadedInterstitial(network);
            } else {
                rewarded = loadedRewarded(network);
            }
            // Handlers shared by both kinds are set through the common base. show() is called on
            // the concrete type because the rewarded one takes a reward handler.
            ads::FullScreenAd& fullScreenAd = interstitial ? static_cast<ads::FullScreenAd&>(*interstitial) : *rewarded;
            std::vector<std::string> events;
            fullScreenAd.setOpenedHandler([&] { events.push_back("opened"); });
            fullScreenAd.setClosedHandler([&] { events.push_back("closed"); });
            fullScreenAd.setFailedToOpenHandler([&](const AdError& error) {
                events.push_back(error.code() == AdError::Code::OpenFailed ? "failed" : "other error");
            });
            if (interstitial) {
                interstitial->show();
            } else {
                rewarded->show([&](const ads::AdReward&) { events.push_back("reward"); });
            }
            frame(network, 30.0);

            // A rate of 1 fails both kinds; the other settings fail only the kind they name. For
            // fail-open=rewarded and a rewarded ad both comparisons are false, so they are equal
            // and the result is true.
            bool fails = std::string(setting) == "fail-open-rate=1"
                || (kind == AdKind::Interstitial) == (std::string(setting) == "fail-open=interstitial");
            EXPECT_EQ(events, fails ? std::vector<std::string>({"failed"})
                                    : kind == AdKind::Interstitial ? std::vector<std::string>({"opened", "closed"})
                                                                   : std::vector<std::string>({"opened", "reward", "closed"}))
                << setting;
            EXPECT_FALSE(fullScreenAd.canShowAd());
            EXPECT_FALSE(network.fullScreen());
        }
    }
}

// Distinguishes two refusals: an ad blocked by another one stays usable, while an ad that has
// already been shown does not.
TEST(SimulatedAdNetwork, AnAdIsShownOnceAndNotOverAnother)
{
    SimulatedAdNetwork network(settingsOf("player=manual"));
    std::unique_ptr<InterstitialAd> first = loadedInterstitial(network);
    std::unique_ptr<RewardedAd> second = loadedRewarded(network);
    std::vector<AdError::Code> firstErrors;
    std::vector<AdError::Code> secondErrors;
    first->setFailedToOpenHandler([&](const AdError& error) { firstErrors.push_back(error.code()); });
    second->setFailedToOpenHandler([&](const AdError& error) { secondErrors.push_back(error.code()); });

    first->show();
    // Refused because `first` is on screen. The refusal must leave `second` loaded, which the
    // canShowAd() check below confirms.
    second->show(nullptr);
    network.deliverNotifications();
    EXPECT_EQ(secondErrors, std::vector<AdError::Code>({AdError::Code::AnotherAdShowing}));
    EXPECT_TRUE(second->canShowAd());
    EXPECT_EQ(network.fullScreen()->m_kind, AdKind::Interstitial);

    network.closeFullScreen();
    // The screen is free again, so this is refused for the ad's own earlier use, and the next line
    // can then open `second`.
    first->show();
    second->show(nullptr);
    network.deliverNotifications();
    EXPECT_EQ(firstErrors, std::vector<AdError::Code>({AdError::Code::AlreadyUsed}));
    EXPECT_EQ(network.fullScreen()->m_kind, AdKind::Rewarded);
}

// Zero latency and an immediate close give the network every chance to call back at once. The test
// wraps the network operations in call() and counts each handler that starts while one of them is
// still running.
TEST(SimulatedAdNetwork, CallbacksNeverRunInsideAnOperation)
{
    SimulatedAdNetwork network(settingsOf("latency=0,player=close-after:0,video=0.01"));
    int depth = 0; // > 0 while one of the network's operations runs
    int handlersRun = 0;
    int handlersInsideOperations = 0;
    // Stands in for each handler or is called first in it, before any nested call() raises the
    // depth again.
    auto handlerRan = [&] {
        ++handlersRun;
        if (depth > 0) {
            ++handlersInsideOperations;
        }
    };
    // Nested use is intended: handlers start further operations through it, and the depth returns
    // to its earlier value when each one is done.
    auto call = [&](auto operation) {
        ++depth;
        operation();
        --depth;
    };
    std::unique_ptr<InterstitialAd> interstitial;
    std::unique_ptr<RewardedAd> rewarded;
    std::unique_ptr<ads::BannerView> banner;

    // The game's whole chain: initialised → load everything → show it as soon as it arrives.
    call([&] {
        network.initialise([&] {
            handlerRan();
            call([&] {
                banner = network.createBanner("banner-unit", AdSize::mediumRectangle(), AdPosition::Centre);
                banner->setLoadedHandler(handlerRan);
                banner->load(AdRequest());
                banner->hide();
            });
            call([&] {
                // The callback shows the ad it has just received, and the closed handler in turn
                // loads the rewarded ad, so each link of the chain starts from within a
                // notification.
                network.loadInterstitial("interstitial-unit", AdRequest(),
                                         [&](std::unique_ptr<InterstitialAd> ad, const std::optional<AdError>&) {
                                             handlerRan();
                                             interstitial = std::move(ad);
                                             interstitial->setOpenedHandler(handlerRan);
                                             interstitial->setClosedHandler([&] {
                                                 handlerRan();
                                                 call([&] {
                                                     network.loadRewarded(
                                                         "rewarded-unit", AdRequest(),
                                                         [&](std::unique_ptr<RewardedAd> ad, const std::optional<AdError>&) {
                                                             handlerRan();
                                                             rewarded = std::move(ad);
                                                             rewarded->setClosedHandler(handlerRan);
                                                             call([&] { rewarded->show([&](const ads::AdReward&) { handlerRan(); }); });
                                                         });
                                                 });
                                             });
                                             call([&] { interstitial->show(); });
                                         });
            });
        });
    });
    // Even with zero latency the completion has to wait for a delivery.
    EXPECT_EQ(handlersRun, 0);
    // Handlers start new operations whose notifications come in later deliveries, so the chain
    // needs several frames; 20 leave room to spare.
    for (int i = 0; i < 20; ++i) {
        call([&] { network.advance(1.0 / 60.0); });
        EXPECT_EQ(handlersInsideOperations, 0);
        // Deliberately outside call(), because this is where handlers are supposed to run.
        network.deliverNotifications();
    }
    // initialised, banner loaded, interstitial loaded, opened, closed, rewarded loaded, reward, closed
    EXPECT_EQ(handlersRun, 8);
    EXPECT_EQ(handlersInsideOperations, 0);
}

// Mixes the answer to a load with posts from a second thread and checks that all of them wait for
// deliverNotifications() and run on the thread that calls it.
TEST(SimulatedAdNetwork, NotificationsFromAnyThreadRunOnTheMainThreadAtTheNextDelivery)
{
    SimulatedAdNetwork network(settingsOf("latency=0"));
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    LoadResult<InterstitialAd> result;
    network.loadInterstitial("interstitial-unit", AdRequest(),
                             [&](std::unique_ptr<InterstitialAd> ad, const std::optional<AdError>&) {
                                 ranOn.push_back(std::this_thread::get_id());
                                 result.m_ad = std::move(ad);
                             });
    // A backend's own threads report this way; the posts land between the network's answers.
    std::thread other([&] {
        for (int i = 0; i < 10; ++i) {
            network.notifications().post([&] { ranOn.push_back(std::this_thread::get_id()); });
        }
    });
    other.join();
    // No time passes, but with zero latency the load's answer is due. It may be queued here, not
    // run, so the list is still empty on the next line.
    network.advance(0.0);
    EXPECT_TRUE(ranOn.empty());

    network.deliverNotifications();
    // Ten posts from the other thread and one load answer.
    ASSERT_EQ(ranOn.size(), 11u);
    for (std::thread::id id : ranOn) {
        EXPECT_EQ(id, mainThread);
    }
    EXPECT_TRUE(result.m_ad);
}

// Sizes are given in density-independent units and scaled by 3. The 300 by 250 rectangle becomes
// 900 by 750, which centred on 1080 by 1920 starts at 90, 585. The 320 by 50 banner becomes 960 by
// 150 and starts at x = 60.
TEST(SimulatedAdNetwork, BannersAreLaidOutInScreenPixels)
{
    struct Case {
        AdSize size;
        AdPosition position;
        int x, y, width, height;
    };
    SimulatedAdNetwork network;
    network.setScreen(1080, 1920, 3.0);
    // The width is passed in unscaled units, so 1080 pixels at density 3 are 360. The resulting
    // height of 54 gives the 162 pixels expected below.
    const AdSize adaptive = network.portraitAnchoredAdaptiveSize(1080 / 3);
    const Case cases[] = {
        {AdSize::mediumRectangle(), AdPosition::Centre, 90, 585, 900, 750},
        {adaptive, AdPosition::Bottom, 0, 1920 - 162, 1080, 162},
        {AdSize::banner(), AdPosition::Top, 60, 0, 960, 150},
    };
    for (const Case& c : cases) {
        // Destroyed at the end of each round, which is why banners() holds exactly one entry every
        // time.
        std::unique_ptr<ads::BannerView> banner = network.createBanner("unit", c.size, c.position);
        std::vector<ads::BannerState> banners = network.banners();
        ASSERT_EQ(banners.size(), 1u);
        EXPECT_EQ(banners[0].m_x, c.x);
        EXPECT_EQ(banners[0].m_y, c.y);
        EXPECT_EQ(banners[0].m_width, c.width);
        EXPECT_EQ(banners[0].m_height, c.height);
    }
}

// Positions are relative to the safe area, while the reported coordinates still count from the
// corner of the screen.
TEST(SimulatedAdNetwork, BannersKeepToTheSafeArea)
{
    struct Case {
        AdPosition position;
        int x, y;
    };
    // A tall phone with a cut-out band of 120 pixels at the top and a home indicator of 80.
    SimulatedAdNetwork network;
    network.setScreen(1080, 2520, 2.625);
    network.setSafeArea(0, 120, 1080, 2320);
    // At 2.625 the banner is 840 pixels wide, so x is (1080 - 840) / 2 = 120, which only happens
    // to equal the top inset. Its height of 131.25 is taken as 131, and the rectangle's 656.25 as
    // 656.
    const Case cases[] = {
        {AdPosition::Top, 120, 120},
        {AdPosition::Centre, 146, 120 + (2320 - 656) / 2},
        {AdPosition::Bottom, 120, 120 + 2320 - 131},
    };
    for (const Case& c : cases) {
        const AdSize size = c.position == AdPosition::Centre ? AdSize::mediumRectangle() : AdSize::banner();
        std::unique_ptr<ads::BannerView> banner = network.createBanner("unit", size, c.position);
        const ads::BannerState state = network.banners().at(0);
        EXPECT_EQ(state.m_x, c.x);
        EXPECT_EQ(state.m_y, c.y);
        EXPECT_GE(state.m_y, 120);
        // The bottom limit is the end of the safe area, 120 + 2320 = 2440, and not the screen
        // height of 2520.
        EXPECT_LE(state.m_y + state.m_height, 120 + 2320);
    }
    // A new screen is safe as a whole until told otherwise.
    network.setScreen(1080, 1920, 3.0);
    std::unique_ptr<ads::BannerView> bottom = network.createBanner("unit", AdSize::banner(), AdPosition::Bottom);
    // With the inset gone, the 50-unit banner at density 3 ends at the screen's edge: 1920 - 150.
    EXPECT_EQ(network.banners().at(0).m_y, 1920 - 150);
}

// The expected heights fit 15 percent of the width, rounded and kept between 50 and 90: 411 gives
// 61.65 and so 62, 200 would give 30 and is raised to 50, and 800 would give 120 and is cut to 90.
TEST(SimulatedAdNetwork, AdaptiveBannerHeightFollowsTheWidthWithinLimits)
{
    SimulatedAdNetwork network;
    const std::pair<int, int> widthToHeight[] = {{360, 54}, {411, 62}, {200, 50}, {800, 90}};
    for (const auto& [width, height] : widthToHeight) {
        EXPECT_EQ(network.portraitAnchoredAdaptiveSize(width), AdSize(width, height)) << width;
    }
}

// Uses two banners so that destroying one can be seen to leave the other alone. The list keeps
// them in order of creation, so index 0 is `kept`.
TEST(SimulatedAdNetwork, BannerShowsHidesLoadsAndIsGoneAfterDestroy)
{
    SimulatedAdNetwork network;
    int loaded = 0;
    std::unique_ptr<ads::BannerView> kept = network.createBanner("kept", AdSize::banner(), AdPosition::Top);
    std::unique_ptr<ads::BannerView> dropped = network.createBanner("dropped", AdSize::banner(), AdPosition::Bottom);
    kept->setLoadedHandler([&] { ++loaded; });
    dropped->setLoadedHandler([&] { ++loaded; });
    ASSERT_EQ(network.banners().size(), 2u);
    EXPECT_TRUE(network.banners()[0].m_visible);

    kept->hide();
    EXPECT_FALSE(network.banners()[0].m_visible);
    // Loading a hidden banner is allowed: it loads without becoming visible, and show() brings it
    // up later.
    kept->load(AdRequest());
    dropped->load(AdRequest());
    EXPECT_FALSE(network.banners()[0].m_loaded);
    network.advance(1.0);
    // Placed between the clock step and the delivery, when the load's latency has already passed.
    // The loaded handler must still not run, so only the answer for `kept` is counted.
    dropped->destroy();
    network.deliverNotifications();

    ASSERT_EQ(network.banners().size(), 1u);
    EXPECT_EQ(network.banners()[0].m_unitId, "kept");
    EXPECT_TRUE(network.banners()[0].m_loaded);
    EXPECT_EQ(loaded, 1);
    kept->show();
    EXPECT_TRUE(network.banners()[0].m_visible);

    // Calls on a destroyed banner must do nothing: it neither returns to the list nor loads.
    dropped->show();
    dropped->load(AdRequest());
    frame(network, 1.0);
    EXPECT_EQ(network.banners().size(), 1u);
    EXPECT_EQ(loaded, 1);

    // Deleting the view without calling destroy() removes its banner as well.
    kept.reset();
    EXPECT_TRUE(network.banners().empty());
}

// The ad is destroyed after show() but before any delivery, so neither the opened event nor the
// later closed event may reach its handlers.
TEST(SimulatedAdNetwork, ADestroyedAdHearsNothingMore)
{
    SimulatedAdNetwork network;
    std::unique_ptr<InterstitialAd> ad = loadedInterstitial(network);
    int heard = 0;
    ad->setOpenedHandler([&] { ++heard; });
    ad->setClosedHandler([&] { ++heard; });
    ad->show();
    ad->destroy();
    EXPECT_FALSE(network.fullScreen());
    EXPECT_FALSE(ad->canShowAd());
    // Showing it again after destroy() must not bring it back or trigger either handler.
    ad->show();
    frame(network, 30.0);
    EXPECT_EQ(heard, 0);
}

// Ads and banners are owned by the game and may be deleted after the network, so their methods and
// destructors must cope without it.
TEST(SimulatedAdNetwork, AdsMayOutliveTheNetwork)
{
    std::unique_ptr<InterstitialAd> interstitial;
    std::unique_ptr<RewardedAd> rewarded;
    std::unique_ptr<ads::BannerView> banner;
    {
        // The inner block ends the network's life while the three pointers outside still hold
        // their objects.
        SimulatedAdNetwork network;
        interstitial = loadedInterstitial(network);
        rewarded = loadedRewarded(network);
        banner = network.createBanner("unit", AdSize::banner(), AdPosition::Top);
    }
    // Both ads were loaded and unused, so it is the missing network that makes them unshowable.
    EXPECT_FALSE(interstitial->canShowAd());
    EXPECT_FALSE(rewarded->canShowAd());
    interstitial->setClosedHandler([] {});
    interstitial->show();
    rewarded->show(nullptr);
    banner->load(AdRequest());
    banner->show();
    // The unit id has to be held by the ad itself, since it is still readable here.
    EXPECT_EQ(interstitial->unitId(), "interstitial-unit");
    // Explicit resets run the destructors as part of the test, with the network already gone.
    interstitial.reset();
    rewarded.reset();
    banner.reset();
}

} // namespace
