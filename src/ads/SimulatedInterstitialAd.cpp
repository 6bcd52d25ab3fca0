/*
 * Forwards an interstitial's calls to the network by id, so whether it can be shown is decided
 * there. network() guards each access, and a handler set after the network or the record has gone
 * is dropped silently. The unit id is the exception: the handle keeps its own copy, so it can be
 * read at any time and is passed along by show().
 */
#include "ads/SimulatedInterstitialAd.h"

#include "ads/SimulatedAdNetwork.h"

#include <utility>

namespace ads {

SimulatedInterstitialAd::SimulatedInterstitialAd(SimulatedAdNetwork& network, std::weak_ptr<int> networkAlive, int id, std::string unitId)
    : m_network(&network), m_networkAlive(std::move(networkAlive)), m_id(id), m_unitId(std::move(unitId))
{
}

SimulatedInterstitialAd::~SimulatedInterstitialAd()
{
    // The owner may have called destroy() already, so the network can receive the same id twice.
    destroy();
}

const std::string& SimulatedInterstitialAd::unitId() const
{
    return m_unitId;
}

void SimulatedInterstitialAd::setOpenedHandler(OpenedHandler handler)
{
    if (SimulatedAdNetwork* network = this->network()) {
        if (SimulatedAdNetwork::FullScreenRecord* record = network->findFullScreen(m_id)) {
            record->m_onOpened = std::move(handler);
        }
    }
}

void SimulatedInterstitialAd::setClosedHandler(ClosedHandler handler)
{
    if (SimulatedAdNetwork* network = this->network()) {
        if (SimulatedAdNetwork::FullScreenRecord* record = network->findFullScreen(m_id)) {
            record->m_onClosed = std::move(handler);
        }
    }
}

void SimulatedInterstitialAd::setFailedToOpenHandler(FailedToOpenHandler handler)
{
    if (SimulatedAdNetwork* network = this->network()) {
        if (SimulatedAdNetwork::FullScreenRecord* record = network->findFullScreen(m_id)) {
            record->m_onFailedToOpen = std::move(handler);
        }
    }
}

bool SimulatedInterstitialAd::canShowAd() const
{
    const SimulatedAdNetwork* network = this->network();
    // The null test must come first; without a network the answer is false.
    return network && network->canShow(m_id);
}

void SimulatedInterstitialAd::show()
{
    if (SimulatedAdNetwork* network = this->network()) {
        // Interstitials share showFullScreen() with rewarded ads; nullptr means there is no reward
        // handler to call.
        network->showFullScreen(m_id, m_unitId, nullptr);
    }
}

void SimulatedInterstitialAd::destroy()
{
    if (SimulatedAdNetwork* network = this->network()) {
        network->destroyFullScreen(m_id);
    }
}

SimulatedAdNetwork* SimulatedInterstitialAd::network() const
{
    return m_networkAlive.expired() ? nullptr : m_network;
}

} // namespace ads
