#pragma once

// Simulated ad network: a backend that needs no phone, no account and no connection, so that the
// whole advertising flow of the game runs on a desktop, in the headless simulator and in tests.
//
// It cannot: show real advertisements (it only reports where they would be, for an overlay),
// refresh banners by itself, or tell test devices from others (the configuration is only kept).
// It needs: the host to give it time, by advance() or setTime() once per frame, and to call
// deliverNotifications() on the main thread between frames. It reads no clock of its own, so a
// run with the same settings, seed and frame times gives the same answers.

#include "ads/AdNetwork.h"
#include "ads/BannerState.h"
#include "ads/FullScreenState.h"
#include "ads/NotificationQueue.h"
#include "ads/SimulationSettings.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace ads {

class SimulatedBannerView;
class SimulatedInterstitialAd;
class SimulatedRewardedAd;

// Operations are for the main thread only; notifications() may be posted to from any thread.
// Ads it hands out may outlive it: they then do nothing.
class SimulatedAdNetwork : public AdNetwork {
public:
    explicit SimulatedAdNetwork(const SimulationSettings& settings = SimulationSettings());

    void initialise(InitialisationHandler onComplete) override;
    void setRequestConfiguration(const RequestConfiguration& configuration) override;
    // Height 15 % of the width, kept between 50 and 90 dp, in the manner of real adaptive banners.
    AdSize portraitAnchoredAdaptiveSize(int screenWidthDp) const override;
    std::unique_ptr<BannerView> createBanner(const std::string& unitId, const AdSize& size,
                                             AdPosition position) override;
    void loadInterstitial(const std::string& unitId, const AdRequest& request,
                          InterstitialLoadHandler onComplete) override;
    void loadRewarded(const std::string& unitId, const AdRequest& request,
                      RewardedLoadHandler onComplete) override;
    void deliverNotifications() override;
    void followHostTime(double realTimeSinceStartup) override { setTime(realTimeSinceStartup); }

    // Time, in seconds, that latencies and the scripted player are measured on. A request is
    // answered by the first advance() or setTime() that reaches its due time, so even a latency
    // of 0 is answered at the next frame, never inside the request.
    void advance(double seconds);
    // The same from the host's real time since start-up; time never goes back.
    void setTime(double realTimeSinceStartup);
    double time() const;

    // Changes take effect at once: latency and never-answer for requests made from now on, the
    // rest for answers, showings and the advertisement on the screen. A new seed restarts the
    // random source.
    const SimulationSettings& settings() const;
    void setSettings(const SimulationSettings& settings);
    bool command(const std::vector<std::string>& words, std::string& error);

    NotificationQueue& notifications();

    // For the pixel rectangles of banners(); 1080 by 1920 at density 3 until set. The whole
    // screen is safe until setSafeArea says otherwise.
    void setScreen(int widthPixels, int heightPixels, double density);
    // The part of the screen clear of cut-outs and the home indicator, in pixels from the top
    // left; banners are placed inside it, as on a phone.
    void setSafeArea(int x, int y, int widthPixels, int heightPixels);

    bool isInitialised() const;
    const RequestConfiguration& requestConfiguration() const;
    // Requests waiting for their answer, never-answered ones excluded.
    int pendingRequests() const;
    std::vector<BannerState> banners() const;
    // The same into `states`, in the same order, reusing its room and that of its unit ids: a
    // caller that keeps the list (the overlay, every frame) allocates nothing once it has grown.
    void fillBanners(std::vector<BannerState>& states) const;
    std::optional<FullScreenState> fullScreen() const;

    // The user pressed close: the advertisement on the screen closes at once, and a video closed
    // before its end grants nothing. False when nothing was on the screen.
    bool closeFullScreen();

private:
    friend class SimulatedBannerView;
    friend class SimulatedInterstitialAd;
    friend class SimulatedRewardedAd;

    struct BannerRecord {
        std::string m_unitId;
        AdSize m_size;
        AdPosition m_position;
        bool m_visible = true;
        bool m_loaded = false;
        BannerView::LoadedHandler m_onLoaded;
        BannerView::FailedToLoadHandler m_onFailedToLoad;
    };

    struct FullScreenRecord {
        AdKind m_kind = AdKind::Interstitial;
        // Shown, or failed to open: a full-screen advertisement is good for one showing.
        bool m_spent = false;
        FullScreenAd::OpenedHandler m_onOpened;
        FullScreenAd::ClosedHandler m_onClosed;
        FullScreenAd::FailedToOpenHandler m_onFailedToOpen;
    };

    struct PendingRequest {
        double m_dueTime = 0.0;
        bool m_initialisation = false;
        AdKind m_kind = AdKind::Banner;
        std::string m_unitId;
        int m_bannerId = 0;
        InitialisationHandler m_onInitialised;
        InterstitialLoadHandler m_onInterstitial;
        RewardedLoadHandler m_onRewarded;
    };

    struct Showing {
        int m_adId = 0;
        AdKind m_kind = AdKind::Interstitial;
        std::string m_unitId;
        double m_startTime = 0.0;
        bool m_rewardEarned = false;
        RewardedAd::RewardHandler m_onReward;
    };

    // Operations of the ads handed out, which hold only an id.
    BannerRecord* findBanner(int id);
    FullScreenRecord* findFullScreen(int id);
    const FullScreenRecord* findFullScreen(int id) const;
    void loadBanner(int id);
    void destroyBanner(int id);
    bool canShow(int id) const;
    void showFullScreen(int id, const std::string& unitId, RewardedAd::RewardHandler onReward);
    void destroyFullScreen(int id);

    void request(PendingRequest pending);
    void update();
    void answerDueRequests();
    void answer(PendingRequest& pending);
    int addFullScreenAd(AdKind kind);
    std::optional<AdError> loadOutcome(AdKind kind, const std::string& unitId);
    void runPlayer();
    std::optional<double> playerCloseTime(AdKind kind) const;
    void endShowing();
    double draw();

    void postFailedToOpen(int id, const AdError& error);
    void postFullScreenEvent(int id, FullScreenAd::ClosedHandler FullScreenRecord::*handler);

    SimulationSettings m_settings;
    std::mt19937 m_random;
    NotificationQueue m_notifications;
    double m_time = 0.0;
    bool m_initialised = false;
    RequestConfiguration m_requestConfiguration;
    int m_screenWidth = 1080;
    int m_screenHeight = 1920;
    double m_density = 3.0;
    int m_safeX = 0;
    int m_safeY = 0;
    int m_safeWidth = 1080;
    int m_safeHeight = 1920;
    int m_nextId = 1;
    std::map<int, BannerRecord> m_banners;
    std::map<int, FullScreenRecord> m_fullScreenAds;
    std::vector<PendingRequest> m_pending;
    std::optional<Showing> m_showing;
    // The ads handed out watch this to know whether the network still exists.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace ads
