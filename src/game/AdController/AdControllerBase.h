#pragma once

#include <cstdint>

#include "engine/Component.h"

// Drives every advertisement of the game. The game controller asks it, at the end of a
// result picture, whether the ad-free hour runs and whether an interstitial or the central
// banner is due; it never changes the game's state itself.
class AdControllerBase : public engine::Component {
public:
    static AdControllerBase* s_Instance;
    static AdControllerBase* instance() { return s_Instance; }

    ~AdControllerBase() override;
    void onCreated() override { s_Instance = this; }

    virtual bool isInPlayingState() = 0;

    int64_t m_OneHourAdFreeRewardReceivedTime = 0;  // seconds since the Unix epoch; 0 when never

    void showBannerAd1() {}
    void hideBannerAd1() {}
    void showBannerAd2() {}
    void hideBannerAd2() {}
    void requestAd1() {}
    bool isRewardAd1Ready() { return false; }
    bool isInAdFreeTime(bool _log) {
        (void)_log;
        return false;
    }
    bool checkInterstitialShow() { return false; }
    bool checkBannerAd1Show() { return false; }
    void showInterstitial() {}
    void showRewardedAd1() {}
    void logAll() {}
};
