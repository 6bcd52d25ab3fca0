#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ads/MobileAds.h"
#include "engine/Component.h"
#include "engine/WallTime.h"

// Drives every advertisement of the game: the central and bottom banners, the interstitial
// between stages and the rewarded videos with their ad-free hour. The game controller asks it,
// at the end of a result picture, whether the ad-free hour runs and whether an interstitial or
// the central banner is due; it never changes the game's state itself.
//
// The SDK's handlers touch the ads, the counters and the ad-free time without a lock. That is
// only safe because the network runs them between frames on the main thread (see GameScene),
// never while the frame step is counting.
//
// Wall-clock moments come from the platform's clock: the ad-free hour is measured in whole
// seconds since the Unix epoch, the time away in seconds with fractions; the log shows them
// in local time.
class AdControllerBase : public engine::Component {
public:
    static AdControllerBase* s_Instance;
    static AdControllerBase* instance() { return s_Instance; }

    static constexpr float AUTO_RELOAD_INTERVAL = 90.0f;
    static constexpr bool MUTE_FLAG = false;
    // The display counters stop here, so a long session can't lose precision in them.
    static constexpr float TIME_COUNT_MAX = 3600.0f;
    static constexpr int64_t AD_FREE_SECONDS = 3600;
    static const char* const LOG_TAG;

    engine::WallTime m_PlayStopTime;  // when the application last went to the background
    int64_t UnixEpoch = 0;       // 1970-01-01 00:00:00 UTC, on the same clock
    std::unique_ptr<ads::BannerView> m_BannerAd1;
    float m_TimeCountForBannerAd1Show = 0.0f;
    std::unique_ptr<ads::BannerView> m_BannerAd2;
    std::unique_ptr<ads::InterstitialAd> m_Interstitial;
    float m_TimeCountForInterstitialShow = 0.0f;
    std::unique_ptr<ads::RewardedAd> m_RewardedAd1;
    int64_t m_OneHourAdFreeRewardReceivedTime = 0;  // seconds since the Unix epoch; 0 when never
    std::unique_ptr<ads::RewardedAd> m_RewardedAd2;
    float m_TimeCountForCheckReload = 0.0f;

    AdControllerBase();
    ~AdControllerBase() override;

    // The backend the controller talks to, owned for the run. Set once, before the first frame.
    void setAdNetwork(std::unique_ptr<ads::AdNetwork> network) { m_AdNetwork = std::move(network); }
    ads::AdNetwork* adNetwork() const { return m_AdNetwork.get(); }

    // The save files read and write the ad-free time through this.
    int64_t oneHourAdFreeRewardReceivedTime() const { return m_OneHourAdFreeRewardReceivedTime; }
    void oneHourAdFreeRewardReceivedTime(int64_t seconds) { m_OneHourAdFreeRewardReceivedTime = seconds; }

    // Engine hooks.
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onAppPause(bool isPause) override;

    // What the concrete controller supplies: the links to the game and the settings.
    virtual bool isInPlayingState() = 0;
    virtual void getReward_RewardAd2() = 0;
    virtual void saveOneHourAdFreeRewardReceivedTime() = 0;
    virtual float BANNER_AD1_SHOW_TIME() const = 0;
    virtual float INTERSTITIAL_SHOW_TIME() const = 0;
    virtual float COUNT_CLEAR_TIME_LIMIT_SINCE_PLAY_STOP() const = 0;
    virtual const std::string& m_AdUnitId_Banner1() const = 0;
    virtual const std::string& m_AdUnitId_Banner2() const = 0;
    virtual const std::string& m_AdUnitId_Interstitial() const = 0;
    virtual const std::string& m_AdUnitId_Reward1() const = 0;
    virtual const std::string& m_AdUnitId_Reward2() const = 0;
    virtual const std::string& m_TestDevice1() const = 0;
    virtual const std::string& m_TestDevice2() const = 0;
    virtual const std::string& m_TestDevice3() const = 0;
    virtual const std::string& m_TestDevice4() const = 0;
    virtual const std::string& m_TestDevice5() const = 0;
    virtual const std::string& m_TestDevice6() const = 0;
    virtual bool checkBannerAd1Show();
    virtual bool checkInterstitialShow();

    // Banners.
    void newAndRequestAds();
    void newBannerAd1();
    void newBannerAd2();
    void requestAd1();
    void requestAd2();
    void showBannerAd1();
    void showBannerAd2();
    void hideBannerAd1();
    void hideBannerAd2();
    void showHideBannerAd1Ad2(bool _ad1ShowFlag, bool _ad2ShowFlag);

    // Interstitial.
    void loadInterstitialAd();
    void showInterstitial();

    // Rewarded videos and the ad-free hour.
    void loadRewardedAd1();
    void loadRewardedAd2();
    void showRewardedAd1();
    void showRewardedAd2();
    bool isRewardAd1Ready();
    bool isRewardAd2Ready();
    void getReward_RewardAd1();
    void setOneHourAdFreeRewardReceivedTime();
    bool isInAdFreeTime(bool _logFlag);
    bool isInAdFreeTime() { return isInAdFreeTime(false); }
    int64_t getSecondsFromUnixEpoch(int64_t dateTime) const;

    // Whether an interstitial or a rewarded video has been shown and has not yet closed or
    // failed to open: the music keeps quiet under it.
    bool fullScreenShown() const { return m_FullScreenShown; }

    // Counters and diagnostics.
    void increaseTimeCountForBannerAd1Show();
    void increaseTimeCountForInterstitialShow();
    bool increaseTimeCountForAutoReload();
    void countClearProcessSincePlayStop(bool isPause);
    // A replay's start: the pacing counters as they were at its moment. A game continued in a
    // later run leaves them alone: that run started its pacing from zero, as every start does.
    void setPacingCounters(float bannerAd1Show, float interstitialShow, float checkReload);
    void log(const std::string& _str) { log(_str.c_str()); }
    // Formats into a buffer of its own: the play-time reloads log from inside the frame step.
    void log(const char* _str);
    void logAll();

    // The wall clock, in whole seconds since the Unix epoch, and with its microseconds.
    static int64_t now();
    static engine::WallTime wallTimeNow();
    // A moment of that clock as local date and time, the way the log shows it.
    static std::string localDateTimeText(int64_t unixSeconds);

private:
    void clearCountsAfterAbsence(double seconds);
    // The two rewarded videos work alike and differ in their slot, unit id, reward and the
    // number in their log texts.
    std::unique_ptr<ads::RewardedAd>& rewardedSlot(int number) { return number == 1 ? m_RewardedAd1 : m_RewardedAd2; }
    void loadRewardedAd(int number);
    void showRewardedAd(int number);
    bool isRewardAdReady(int number);
    // Handlers of the SDK check this: running one inside the frame step is a wiring fault.
    void expectOutsideFrameStep();

    std::unique_ptr<ads::AdNetwork> m_AdNetwork;
    bool m_FullScreenShown = false;
};
