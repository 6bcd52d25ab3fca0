#pragma once

#include "ads/AdReward.h"
#include "ads/FullScreenAd.h"

#include <functional>

namespace ads {

// A loaded rewarded advertisement, delivered by AdNetwork::loadRewarded.
class RewardedAd : public FullScreenAd {
public:
    using RewardHandler = std::function<void(const AdReward&)>;

    // Shows the advertisement; rewardHandler runs only if the player earns the reward, which a
    // video closed early does not.
    virtual void show(RewardHandler rewardHandler) = 0;
};

} // namespace ads
