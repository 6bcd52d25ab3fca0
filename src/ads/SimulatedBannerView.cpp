/*
 * Turns calls on a banner handle into lookups by id in the network that issued it, so visibility,
 * load state and handlers live there and not here. Each call first goes through network(), which
 * gives null once the network is gone. The setters, show() and hide() then edit the record found
 * for the id and do nothing when there is none; load() and destroy() pass the id on.
 */
#include "ads/SimulatedBannerView.h"

#include "ads/SimulatedAdNetwork.h"

#include <utility>

namespace ads {

SimulatedBannerView::SimulatedBannerView(SimulatedAdNetwork& network, std::weak_ptr<int> networkAlive,
                                         int id)
    : m_network(&network), m_networkAlive(std::move(networkAlive)), m_id(id)
{
}

SimulatedBannerView::~SimulatedBannerView()
{
    destroy();
}

void SimulatedBannerView::setLoadedHandler(LoadedHandler handler)
{
    if (SimulatedAdNetwork* network = this->network()) {
        if (SimulatedAdNetwork::BannerRecord* record = network->findBanner(m_id)) {
            record->m_onLoaded = std::move(handler);
        }
    }
}

void SimulatedBannerView::setFailedToLoadHandler(FailedToLoadHandler handler)
{
    if (SimulatedAdNetwork* network = this->network()) {
        if (SimulatedAdNetwork::BannerRecord* record = network->findBanner(m_id)) {
            record->m_onFailedToLoad = std::move(handler);
        }
    }
}

// The content of the request is not read; only the id reaches the network.
void SimulatedBannerView::load(const AdRequest&)
{
    if (SimulatedAdNetwork* network = this->network()) {
        network->loadBanner(m_id);
    }
}

void SimulatedBannerView::show()
{
    if (SimulatedAdNetwork* network = this->network()) {
        if (SimulatedAdNetwork::BannerRecord* record = network->findBanner(m_id)) {
            record->m_visible = true;
        }
    }
}

void SimulatedBannerView::hide()
{
    if (SimulatedAdNetwork* network = this->network()) {
        if (SimulatedAdNetwork::BannerRecord* record = network->findBanner(m_id)) {
            record->m_visible = false;
        }
    }
}

void SimulatedBannerView::destroy()
{
    if (SimulatedAdNetwork* network = this->network()) {
        network->destroyBanner(m_id);
    }
}

int SimulatedBannerView::id() const
{
    return m_id;
}

SimulatedAdNetwork* SimulatedBannerView::network() const
{
    // m_alive is the network's last member and so the first destroyed; a handle destroyed later in
    // that teardown already gets null here.
    return m_networkAlive.expired() ? nullptr : m_network;
}

} // namespace ads
