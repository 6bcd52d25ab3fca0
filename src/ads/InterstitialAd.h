#pragma once

#include "ads/FullScreenAd.h"

namespace ads {

// A loaded interstitial, delivered by AdNetwork::loadInterstitial.
class InterstitialAd : public FullScreenAd {
public:
    // Shows the advertisement; the outcome arrives as the opened or failed-to-open notification.
    virtual void show() = 0;
};

} // namespace ads
