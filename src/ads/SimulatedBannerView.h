#pragma once

#include "ads/BannerView.h"

#include <memory>

namespace ads {

class SimulatedAdNetwork;

// A banner of the simulated network. It holds only an id; the network keeps its state, so that
// the network can draw it and the handle can outlive the network.
class SimulatedBannerView : public BannerView {
public:
    SimulatedBannerView(SimulatedAdNetwork& network, std::weak_ptr<int> networkAlive, int id);
    ~SimulatedBannerView() override;

    SimulatedBannerView(const SimulatedBannerView&) = delete;
    SimulatedBannerView& operator=(const SimulatedBannerView&) = delete;

    void setLoadedHandler(LoadedHandler handler) override;
    void setFailedToLoadHandler(FailedToLoadHandler handler) override;
    void load(const AdRequest& request) override;
    void show() override;
    void hide() override;
    void destroy() override;

    int id() const;

private:
    SimulatedAdNetwork* network() const;

    SimulatedAdNetwork* m_network;
    std::weak_ptr<int> m_networkAlive;
    int m_id;
};

} // namespace ads
