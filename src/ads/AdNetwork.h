#pragma once

#include "ads/AdError.h"
#include "ads/AdPosition.h"
#include "ads/AdRequest.h"
#include "ads/AdSize.h"
#include "ads/BannerView.h"
#include "ads/InterstitialAd.h"
#include "ads/RequestConfiguration.h"
#include "ads/RewardedAd.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ads {

// The entry point of an advertising backend.
//
// Threading contract, the same for every backend: the operations are called on the main thread,
// and no handler ever runs inside one of them. Whatever the backend has to report is queued and
// runs, in the order it was reported, only when the host calls deliverNotifications() on the
// main thread between frames. The game's handlers can therefore touch game state without a lock.
class AdNetwork {
public:
    using InitialisationHandler = std::function<void()>;
    // Exactly one of ad and error is set when a backend fills or fails; a backend may also answer
    // with neither, which callers treat as an empty result.
    using InterstitialLoadHandler =
        std::function<void(std::unique_ptr<InterstitialAd> ad, const std::optional<AdError>& error)>;
    using RewardedLoadHandler =
        std::function<void(std::unique_ptr<RewardedAd> ad, const std::optional<AdError>& error)>;

    virtual ~AdNetwork() = default;

    virtual void initialise(InitialisationHandler onComplete) = 0;
    virtual void setRequestConfiguration(const RequestConfiguration& configuration) = 0;

    // The size of a banner anchored at the top or bottom of a portrait screen across the full
    // width; its height is the backend's choice.
    virtual AdSize portraitAnchoredAdaptiveSize(int screenWidthDp) const = 0;

    // The banner starts visible and empty; it is filled by load().
    virtual std::unique_ptr<BannerView> createBanner(const std::string& unitId, const AdSize& size,
                                                     AdPosition position) = 0;
    virtual void loadInterstitial(const std::string& unitId, const AdRequest& request,
                                  InterstitialLoadHandler onComplete) = 0;
    virtual void loadRewarded(const std::string& unitId, const AdRequest& request,
                              RewardedLoadHandler onComplete) = 0;

    // The host's clock, given once a frame before deliverNotifications(): a backend with no
    // clock of its own (the simulation) follows it, one with a clock of its own ignores it.
    virtual void followHostTime(double realTimeSinceStartup) { (void)realTimeSinceStartup; }

    // Runs the notifications queued so far. Notifications that their handlers cause wait for the
    // next call, so one call always ends.
    virtual void deliverNotifications() = 0;
};

} // namespace ads
