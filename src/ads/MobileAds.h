#pragma once

// Everything the game needs to talk to an advertising backend, in one include.

#include "ads/AdError.h"
#include "ads/AdKind.h"
#include "ads/AdNetwork.h"
#include "ads/AdPosition.h"
#include "ads/AdRequest.h"
#include "ads/AdReward.h"
#include "ads/AdSize.h"
#include "ads/BannerView.h"
#include "ads/FullScreenAd.h"
#include "ads/InterstitialAd.h"
#include "ads/RequestConfiguration.h"
#include "ads/RewardedAd.h"
