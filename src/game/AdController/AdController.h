#pragma once

#include <string>

#include "game/AdController/AdControllerBase.h"

// The game's advertising settings and its links to the rest of the game. The unit ids and
// test devices are those of our simulated network; a build for a real advertising service
// puts that service's ids here.
class AdController : public AdControllerBase {
public:
    bool isInPlayingState() override;
    void getReward_RewardAd2() override {}
    void saveOneHourAdFreeRewardReceivedTime() override;

    float BANNER_AD1_SHOW_TIME() const override { return 30.0f; }
    float INTERSTITIAL_SHOW_TIME() const override { return 180.0f; }
    float COUNT_CLEAR_TIME_LIMIT_SINCE_PLAY_STOP() const override { return 180.0f; }

    const std::string& m_AdUnitId_Banner1() const override;
    const std::string& m_AdUnitId_Banner2() const override;
    const std::string& m_AdUnitId_Interstitial() const override;
    const std::string& m_AdUnitId_Reward1() const override;
    const std::string& m_AdUnitId_Reward2() const override;
    const std::string& m_TestDevice1() const override;
    const std::string& m_TestDevice2() const override;
    const std::string& m_TestDevice3() const override;
    const std::string& m_TestDevice4() const override;
    const std::string& m_TestDevice5() const override;
    const std::string& m_TestDevice6() const override;

    bool checkInterstitialShow() override;
};
