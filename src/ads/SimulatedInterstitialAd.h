#pragma once

#include "ads/InterstitialAd.h"

#include <memory>
#include <string>

namespace ads {

class SimulatedAdNetwork;

// A loaded interstitial ad of the simulated network. It holds only an id; the network
// keeps its state, so that the network can run the scripted player and the handle can outlive
// the network.
class SimulatedInterstitialAd : public InterstitialAd {
public:
    SimulatedInterstitialAd(SimulatedAdNetwork& network, std::weak_ptr<int> networkAlive, int id,
                    std::string unitId);
    ~SimulatedInterstitialAd() override;

    SimulatedInterstitialAd(const SimulatedInterstitialAd&) = delete;
    SimulatedInterstitialAd& operator=(const SimulatedInterstitialAd&) = delete;

    const std::string& unitId() const override;
    void setOpenedHandler(OpenedHandler handler) override;
    void setClosedHandler(ClosedHandler handler) override;
    void setFailedToOpenHandler(FailedToOpenHandler handler) override;
    bool canShowAd() const override;
    void show() override;
    void destroy() override;

private:
    SimulatedAdNetwork* network() const;

    SimulatedAdNetwork* m_network;
    std::weak_ptr<int> m_networkAlive;
    int m_id;
    std::string m_unitId;
};

} // namespace ads
