/*
 * Turns the SDK's start-up answer, the passing frames and the application's pauses into loading,
 * pacing and showing ads. The first frame starts the network, whose answer creates both banners
 * hidden and requests the first round of ads; later loads come from the frame timer and from the
 * handlers of closed full-screen ads. Frame steps spent in play feed counters that the check
 * methods compare with limits from the concrete controller, and showing an ad or a long absence
 * sets them back to zero. The reward of the first video stores a wall-clock time, and the banner
 * show methods refuse to work for an hour from it.
 */
#include "game/AdController/AdControllerBase.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/Engine.h"

AdControllerBase* AdControllerBase::s_Instance = nullptr;
const char* const AdControllerBase::LOG_TAG = "Advertising";

namespace {

// The shortest decimal that reads back as the same value, so 30 reads 30 and 20.5 reads 20.5.
std::string numberText(double value) {
    // Whole numbers need a path of their own: at precision 1 the loop below would print 30 as
    // 3e+01, which reads back as 30 and would be accepted.
    char buffer[64];
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        std::snprintf(buffer, sizeof(buffer), "%.0f", value);
        return buffer;
    }
    // 17 significant digits are enough to bring back any double, so the loop ends with an exact
    // text at the latest there. 20.5 fails at precisions 1 and 2, which both read back as 20, and
    // stops at 3.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof(buffer), "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    return buffer;
}

// Reads the text back as a float, for which 9 digits are enough. Passing a float to the double
// overload would expose its rounding: 0.1f would come out as a long row of digits instead of 0.1.
std::string numberText(float value) {
    char buffer[64];
    if (value == std::floor(value) && std::fabs(value) < 1e9f) {
        std::snprintf(buffer, sizeof(buffer), "%.0f", static_cast<double>(value));
        return buffer;
    }
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof(buffer), "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

std::string fixedText(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.*f", decimals, value);
    return buffer;
}

// The counters grow by the engine's fixed step, not by measured time. An engine must exist when
// this runs; unlike log() and wallTimeNow() it has no fallback.
float fixedStep() { return engine::Engine::get().time().fixedDeltaTime(); }

}  // namespace

// The stop time starts at the present, so a resume that arrives before any pause measures from
// construction and not from the epoch. The wall clock already counts from 1970, which is why the
// epoch to subtract is 0.
AdControllerBase::AdControllerBase() : m_PlayStopTime(wallTimeNow()), UnixEpoch(0) {}

AdControllerBase::~AdControllerBase() {
    // A controller created later may have taken over the pointer; its registration must survive
    // the end of this one.
    if (s_Instance == this) s_Instance = nullptr;
    // The ads go before the network that made them, so none of their handlers can still run.
    m_BannerAd1.reset();
    m_BannerAd2.reset();
    m_Interstitial.reset();
    m_RewardedAd1.reset();
    m_RewardedAd2.reset();
    m_AdNetwork.reset();
}

int64_t AdControllerBase::now() { return wallTimeNow().seconds; }

engine::WallTime AdControllerBase::wallTimeNow() {
    // Without an engine there is no platform clock, and a default WallTime stands for the present.
    return engine::Engine::exists() ? engine::Engine::get().platform().wallTime() : engine::WallTime{};
}

namespace {
void formatLocalDateTime(int64_t unixSeconds, char* buffer, size_t size) {
    const std::time_t seconds = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
#if defined(_WIN32)
    // The Windows call takes the result first and the time second, the reverse of localtime_r.
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    std::strftime(buffer, size, "%Y-%m-%d %H:%M:%S", &local);
}
}  // namespace

std::string AdControllerBase::localDateTimeText(int64_t unixSeconds) {
    char buffer[32];
    formatLocalDateTime(unixSeconds, buffer, sizeof(buffer));
    return buffer;
}

void AdControllerBase::log(const char* _str) {
    if (!engine::Engine::exists()) return;
    char date[32];
    formatLocalDateTime(now(), date, sizeof(date));
    char line[512];
    // snprintf cuts a message that doesn't fit into the 512 bytes along with the tag and date, so
    // a long text loses its end but can't overrun the buffer.
    std::snprintf(line, sizeof(line), "%s: %s : %s", LOG_TAG, date, _str);
    engine::Engine::get().log().debug(line);
}

void AdControllerBase::expectOutsideFrameStep() {
    if (engine::Engine::exists() && engine::Engine::get().insideFrameStep()) {
        // This reports and doesn't stop anything: the handler that called it carries on with its
        // work.
        engine::Engine::get().log().error(std::string(LOG_TAG) + ": an SDK notification ran inside the frame step");
    }
}

// ---------------------------------------------------------------------------------------------
// Engine hooks

void AdControllerBase::onCreated() {
    log("created AdControllerBase");
    // instance() gives null until this hook has run. With several controllers, the one created
    // last is the one found.
    s_Instance = this;
}

void AdControllerBase::onFirstFrame() {
    log("start AdControllerBase");
    // Without a network the controller still runs and counts; its ad slots stay empty, and the
    // load, show and hide methods do nothing for them.
    if (!m_AdNetwork) return;
    m_AdNetwork->initialise([this] {
        expectOutsideFrameStep();
        log("mobile ads SDK initialised");
        newAndRequestAds();
    });
}

void AdControllerBase::onFrame() {
    // The reload timer stands still outside play as well, so its 90 seconds are seconds of play,
    // not of running time.
    if (!isInPlayingState()) return;
    increaseTimeCountForBannerAd1Show();
    increaseTimeCountForInterstitialShow();
    if (increaseTimeCountForAutoReload()) {
        log("auto reload");
        // Both calls leave an ad alone that can still be shown, so the timer replaces just what is
        // absent or no longer usable. Banners and the second rewarded video are not part of this
        // round.
        loadInterstitialAd();
        loadRewardedAd1();
    }
}

void AdControllerBase::onAppPause(bool isPause) { countClearProcessSincePlayStop(isPause); }

// ---------------------------------------------------------------------------------------------
// Banners

void AdControllerBase::newAndRequestAds() {
    ads::RequestConfiguration configuration;
    configuration.setTestDeviceIds({m_TestDevice1(), m_TestDevice2(), m_TestDevice3(), m_TestDevice4(),
                                    m_TestDevice5(), m_TestDevice6()});
    // Set before the first request below, so that the test devices already apply to it. The
    // network must exist here; this method doesn't check.
    m_AdNetwork->setRequestConfiguration(configuration);
    newBannerAd1();
    newBannerAd2();
    requestAd1();
    requestAd2();
    // Hidden once more after the requests, so the banners wait off screen until showBannerAd1 or
    // showBannerAd2 is called.
    hideBannerAd1();
    hideBannerAd2();
    loadInterstitialAd();
    loadRewardedAd1();
    loadRewardedAd2();
}

void AdControllerBase::newBannerAd1() {
    if (!m_AdNetwork) return;
    if (m_BannerAd1) m_BannerAd1->destroy();
    m_BannerAd1.reset();
    // The editor's game view is too small for the rectangle, so a strip at the top stands in.
    const bool editor = engine::Engine::exists() && engine::Engine::get().platform().isEditor();
    if (editor) {
        m_BannerAd1 = m_AdNetwork->createBanner(m_AdUnitId_Banner1(), ads::AdSize::banner(), ads::AdPosition::Top);
    } else {
        m_BannerAd1 =
            m_AdNetwork->createBanner(m_AdUnitId_Banner1(), ads::AdSize::mediumRectangle(), ads::AdPosition::Centre);
    }
    m_BannerAd1->hide();
    m_BannerAd1->setLoadedHandler([this] {
        expectOutsideFrameStep();
        log("received bannerAd1");
    });
    m_BannerAd1->setFailedToLoadHandler([this](const ads::AdError&) {
        expectOutsideFrameStep();
        log("failed to receive bannerAd1");
    });
}

void AdControllerBase::newBannerAd2() {
    if (!m_AdNetwork) return;
    if (m_BannerAd2) m_BannerAd2->destroy();
    m_BannerAd2.reset();
    int widthDp = 360;
    if (engine::Engine::exists()) {
        const engine::Screen& screen = engine::Engine::get().screen();
        // Converts pixels to density-independent units, where 160 dpi is one to one: 1080 pixels
        // at 480 dpi give a density of 3 and a width of 360. A screen that reports no dpi counts
        // as density 1.
        const float density = screen.dpi > 0.0f ? screen.dpi / 160.0f : 1.0f;
        widthDp = static_cast<int>(static_cast<float>(screen.width) / density);
    }
    m_BannerAd2 = m_AdNetwork->createBanner(m_AdUnitId_Banner2(), m_AdNetwork->portraitAnchoredAdaptiveSize(widthDp),
                                            ads::AdPosition::Bottom);
    m_BannerAd2->hide();
    m_BannerAd2->setLoadedHandler([this] {
        expectOutsideFrameStep();
        log("received bannerAd2");
    });
    m_BannerAd2->setFailedToLoadHandler([this](const ads::AdError&) {
        expectOutsideFrameStep();
        log("failed to receive bannerAd2");
    });
}

void AdControllerBase::requestAd1() {
    if (!m_BannerAd1) return;
    log("request banner ad1");
    m_BannerAd1->load(ads::AdRequest());
}

void AdControllerBase::requestAd2() {
    if (!m_BannerAd2) return;
    log("request banner ad2");
    m_BannerAd2->load(ads::AdRequest());
}

void AdControllerBase::showBannerAd1() {
    if (!m_BannerAd1 || isInAdFreeTime(false)) return;
    log("show banner ad1");
    m_BannerAd1->show();
    // Reset only when the banner really goes up; a call refused by the ad-free hour keeps the time
    // counted so far. As checkInterstitialShow reads this counter too, a banner just shown also
    // holds back the next interstitial.
    m_TimeCountForBannerAd1Show = 0.0f;
}

void AdControllerBase::showBannerAd2() {
    if (!m_BannerAd2 || isInAdFreeTime(false)) return;
    log("show banner ad2");
    m_BannerAd2->show();
}

void AdControllerBase::hideBannerAd1() {
    if (m_BannerAd1) m_BannerAd1->hide();
}

void AdControllerBase::hideBannerAd2() {
    if (m_BannerAd2) m_BannerAd2->hide();
}

void AdControllerBase::showHideBannerAd1Ad2(bool _ad1ShowFlag, bool _ad2ShowFlag) {
    // The ad-free hour is checked inside the show methods, so a true flag during that hour neither
    // shows nor hides the banner.
    if (_ad1ShowFlag) showBannerAd1();
    else hideBannerAd1();
    if (_ad2ShowFlag) showBannerAd2();
    else hideBannerAd2();
}

bool AdControllerBase::checkBannerAd1Show() {
    log("check banner ad1 show");
    log("banner ad1 count time: " + numberText(m_TimeCountForBannerAd1Show) + "sec");
    return m_TimeCountForBannerAd1Show > BANNER_AD1_SHOW_TIME();
}

// ---------------------------------------------------------------------------------------------
// Interstitial

void AdControllerBase::loadInterstitialAd() {
    log("request interstitial ad");
    if (m_Interstitial) {
        // A usable ad is kept, which makes repeated calls cheap and lets the timer and the
        // handlers call this freely.
        if (m_Interstitial->canShowAd()) {
            log("interstitial ad is already loaded");
            return;
        }
        m_Interstitial->destroy();
        m_Interstitial.reset();
    }
    if (!m_AdNetwork) return;
    m_AdNetwork->loadInterstitial(
        m_AdUnitId_Interstitial(), ads::AdRequest(),
        [this](std::unique_ptr<ads::InterstitialAd> ad, const std::optional<ads::AdError>& error) {
            expectOutsideFrameStep();
            if (error) {
                log("failed to receive interstitial ad");
                return;
            }
            if (!ad) {
                log("interstitial ad is null");
                return;
            }
            log("received interstitial ad");
            ad->setOpenedHandler([this] {
                expectOutsideFrameStep();
                log("interstitial ad opened");
            });
            ad->setClosedHandler([this] {
                expectOutsideFrameStep();
                log("interstitial ad closed.");
                m_FullScreenShown = false;
                // Has to come last: the load can destroy the very ad whose handler is running, so
                // nothing after it may rely on that ad or on the captures.
                loadInterstitialAd();
            });
            ad->setFailedToOpenHandler([this](const ads::AdError&) {
                expectOutsideFrameStep();
                log("failed to open interstitial ad");
                // The ad isn't replaced here. It stays in its slot until the next load finds that
                // it can't be shown.
                m_FullScreenShown = false;
            });
            // When two loads overlap the later answer wins; letting go of the earlier ad is
            // what destroys it.
            m_Interstitial = std::move(ad);
        });
}

bool AdControllerBase::checkInterstitialShow() {
    log("interstitial count time: " + numberText(m_TimeCountForInterstitialShow) + "sec");
    log("banner ad1 count time: " + numberText(m_TimeCountForBannerAd1Show) + "sec");
    // Both waits must be over, and reaching a limit exactly isn't enough. With limits of 180 and
    // 30 seconds, 200 seconds since the last interstitial but 20 since the central banner still
    // give false.
    return m_TimeCountForInterstitialShow > INTERSTITIAL_SHOW_TIME() &&
           m_TimeCountForBannerAd1Show > BANNER_AD1_SHOW_TIME();
}

void AdControllerBase::showInterstitial() {
    log("trying to show interstitial");
    // The ad-free hour isn't consulted here, so the caller has to ask isInAdFreeTime first. The
    // early returns leave the counters alone, and the interstitial stays due.
    if (!m_Interstitial) {
        log("interstitial is null");
        return;
    }
    if (!m_Interstitial->canShowAd()) {
        log("interstitial is not ready");
        return;
    }
    log("showing interstitial ad.");
    m_Interstitial->show();
    m_FullScreenShown = true;
    m_TimeCountForInterstitialShow = 0.0f;
    // An interstitial also restarts the central banner's wait, so the two don't follow each other
    // closely.
    m_TimeCountForBannerAd1Show = 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Rewarded videos and the ad-free hour

void AdControllerBase::loadRewardedAd1() { loadRewardedAd(1); }
void AdControllerBase::loadRewardedAd2() { loadRewardedAd(2); }
void AdControllerBase::showRewardedAd1() { showRewardedAd(1); }
void AdControllerBase::showRewardedAd2() { showRewardedAd(2); }
bool AdControllerBase::isRewardAd1Ready() { return isRewardAdReady(1); }
bool AdControllerBase::isRewardAd2Ready() { return isRewardAdReady(2); }

void AdControllerBase::loadRewardedAd(int number) {
    const std::string name = "ad" + std::to_string(number);
    log("request rewarded " + name + ".");
    std::unique_ptr<ads::RewardedAd>& slot = rewardedSlot(number);
    if (slot) {
        if (slot->canShowAd()) {
            log("rewarded " + name + " is already loaded");
            return;
        }
        slot->destroy();
        slot.reset();
    }
    if (!m_AdNetwork) return;
    // Any number other than 1 means the second video, here as in rewardedSlot and in the choice of
    // reward.
    const std::string& unitId = number == 1 ? m_AdUnitId_Reward1() : m_AdUnitId_Reward2();
    m_AdNetwork->loadRewarded(
        unitId, ads::AdRequest(),
        [this, number, name](std::unique_ptr<ads::RewardedAd> ad, const std::optional<ads::AdError>& error) {
            expectOutsideFrameStep();
            if (error) {
                log("failed to receive rewarded " + name);
                return;
            }
            if (!ad) {
                log("rewarded " + name + " is null");
                return;
            }
            log("received rewarded " + name);
            ad->setClosedHandler([this, number, name] {
                expectOutsideFrameStep();
                log("closed rewarded " + name);
                m_FullScreenShown = false;
                loadRewardedAd(number);
            });
            ad->setFailedToOpenHandler([this, name](const ads::AdError&) {
                expectOutsideFrameStep();
                log("failed to open rewarded " + name);
                m_FullScreenShown = false;
            });
            rewardedSlot(number) = std::move(ad);
        });
}

void AdControllerBase::showRewardedAd(int number) {
    std::unique_ptr<ads::RewardedAd>& slot = rewardedSlot(number);
    if (!slot) {
        log("reward ad" + std::to_string(number) + " is null");
        return;
    }
    if (!slot->canShowAd()) return;
    // Nothing here brings the bottom banner back after the video; that takes a new call of
    // showBannerAd2.
    hideBannerAd2();
    m_FullScreenShown = true;
    // The reward has a handler of its own, apart from the closed handler: closing a video grants
    // nothing by itself.
    slot->show([this, number](const ads::AdReward&) {
        expectOutsideFrameStep();
        if (number == 1) getReward_RewardAd1();
        else getReward_RewardAd2();
    });
}

bool AdControllerBase::isRewardAdReady(int number) {
    const std::unique_ptr<ads::RewardedAd>& slot = rewardedSlot(number);
    return slot && slot->canShowAd();
}

void AdControllerBase::getReward_RewardAd1() {
    log("received gift(reward1)");
    setOneHourAdFreeRewardReceivedTime();
}

void AdControllerBase::setOneHourAdFreeRewardReceivedTime() {
    // Set before saving, because the save reads the time from this controller. A second reward
    // restarts the hour and doesn't add to it: rewards at 1000 and 2000 end the ad-free time at
    // 5600, not at 8200.
    m_OneHourAdFreeRewardReceivedTime = getSecondsFromUnixEpoch(now());
    saveOneHourAdFreeRewardReceivedTime();
}

int64_t AdControllerBase::getSecondsFromUnixEpoch(int64_t dateTime) const { return dateTime - UnixEpoch; }

bool AdControllerBase::isInAdFreeTime(bool _logFlag) {
    // A reward time ahead of the clock (a clock set back) keeps the hour running: any
    // difference below the hour counts, a negative one too.
    // The reward time comes from a save file and may be any 64-bit value, so the difference
    // can pass the 64-bit range: then it is far beyond the hour one way or the other, and the
    // sign of the reward time says which.
    const int64_t nowSeconds = getSecondsFromUnixEpoch(now());
    int64_t elapsed = 0;
    // A reward at 10000 still counts at 13599, with 3599 seconds elapsed, and ends at 13600. The
    // builtin returns true when the difference doesn't fit: for the lowest 64-bit value the true
    // difference is hugely positive, the sign test gives false, and the hour is over.
    const bool inAdFreeTime = __builtin_sub_overflow(nowSeconds, m_OneHourAdFreeRewardReceivedTime, &elapsed)
                                  ? m_OneHourAdFreeRewardReceivedTime > 0
                                  : elapsed < AD_FREE_SECONDS;
    if (!_logFlag) return inAdFreeTime;
    // Worked out in double from the two times, as elapsed is no use after an overflow.
    const double minutes =
        (static_cast<double>(nowSeconds) - static_cast<double>(m_OneHourAdFreeRewardReceivedTime)) / 60.0;
    log(fixedText(minutes, 2) + "[min] after AdFreeTime started");
    log(inAdFreeTime ? "you are IN ad free time!" : "you are NOT in ad free time!");
    return inAdFreeTime;
}

// ---------------------------------------------------------------------------------------------
// Counters and diagnostics

void AdControllerBase::increaseTimeCountForBannerAd1Show() {
    // The test comes before the addition, so the counter can end up to one step above the maximum
    // and then stays there.
    if (m_TimeCountForBannerAd1Show <= TIME_COUNT_MAX) m_TimeCountForBannerAd1Show += fixedStep();
}

void AdControllerBase::increaseTimeCountForInterstitialShow() {
    if (m_TimeCountForInterstitialShow <= TIME_COUNT_MAX) m_TimeCountForInterstitialShow += fixedStep();
}

bool AdControllerBase::increaseTimeCountForAutoReload() {
    m_TimeCountForCheckReload += fixedStep();
    if (m_TimeCountForCheckReload > AUTO_RELOAD_INTERVAL) {
        // The bit of time beyond the interval is dropped, so the next round starts from zero and
        // true is returned for a single step per round.
        m_TimeCountForCheckReload = 0.0f;
        return true;
    }
    return false;
}

void AdControllerBase::countClearProcessSincePlayStop(bool isPause) {
    if (isPause) {
        log("pause");
        m_PlayStopTime = wallTimeNow();
        return;
    }
    log("resume");
    // The counters grow only during play, so the time away has to come from the wall clock. A
    // clock set back meanwhile gives a negative time, which clears nothing.
    const double seconds = engine::WallTime::secondsBetween(m_PlayStopTime, wallTimeNow());
    log("timeSincePlayStop:" + numberText(seconds) + "[sec] limitTime[sec]:" +
        numberText(COUNT_CLEAR_TIME_LIMIT_SINCE_PLAY_STOP()));
    clearCountsAfterAbsence(seconds);
}

void AdControllerBase::clearCountsAfterAbsence(double seconds) {
    // With a limit of 180 seconds, 200 seconds away make both display waits start over, while 120
    // change nothing. The reload timer keeps its count either way.
    if (seconds > COUNT_CLEAR_TIME_LIMIT_SINCE_PLAY_STOP()) {
        log("clear time count");
        m_TimeCountForBannerAd1Show = 0.0f;
        m_TimeCountForInterstitialShow = 0.0f;
    }
}

void AdControllerBase::setPacingCounters(float bannerAd1Show, float interstitialShow, float checkReload) {
    // The values are taken as they are, without a range check. The ad-free time and the loaded ads
    // are not touched.
    m_TimeCountForBannerAd1Show = bannerAd1Show;
    m_TimeCountForInterstitialShow = interstitialShow;
    m_TimeCountForCheckReload = checkReload;
}

void AdControllerBase::logAll() {
    log("---------------------------log start---------------------------");
    log(localDateTimeText(now()));
    // Called for the lines it logs; the answer itself isn't needed here.
    isInAdFreeTime(true);
    log(fixedText(m_TimeCountForBannerAd1Show, 1) + "[s]: banner ad1 count time>>>max:" +
        numberText(BANNER_AD1_SHOW_TIME()) + "[s]");
    log(fixedText(m_TimeCountForInterstitialShow, 1) + "[s]: interstitial count time>>>max:" +
        numberText(INTERSTITIAL_SHOW_TIME()) + "[s]");
    log(fixedText(m_TimeCountForCheckReload, 1) + "[s]: auto reload count time (interstitial, reward): >>>max:" +
        numberText(AUTO_RELOAD_INTERVAL) + "[s]");
    log("---------------------------log end---------------------------");
}
