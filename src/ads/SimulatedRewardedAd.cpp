/*
 * Forwards a rewarded ad's calls to the network by id, in the same record type that interstitials
 * use. Opened, closed and failed-to-open handlers are stored in that record beforehand, while the
 * reward handler arrives with show() and belongs to that one showing. Each access is guarded by
 * network(), so the calls have no effect after the network has gone.
 */
#include "ads/SimulatedRewardedAd.h"

#include "ads/SimulatedAdNetwork.h"

#include <utility>

namespace ads {

SimulatedRewardedAd::SimulatedRewardedAd(SimulatedAdNetwork& network, std::weak_ptr<int> networkAlive, int id, std::string unitId)
    : m_network(&network), m_networkAlive(std::move(networkAlive)), m_id(id), m_unitId(std::move(unitId))
{
}

SimulatedRewardedAd::~SimulatedRewardedAd()
{
    destroy();
}

const std::string& SimulatedRewardedAd::unitId() const
{
    // The reference points into this handle and is valid only as long as the handle lives.
    return m_unitId;
}

void SimulatedRewardedAd::setOpenedHandler(OpenedHandler handler)
{
    if (SimulatedAdNetwork* network = this->network()) {
        if (SimulatedAdNetwork::FullScreenRecord* record = network->findFullScreen(m_id)) {
            record->m_onOpened = std::move(handler);
        }
    }
}

void SimulatedRewardedAd::setClosedHandler(ClosedHandler handler)
{
    if (SimulatedAdNetwork* network = this->network()) {
        if (SimulatedAdNetwork::FullScreenRecord* record = network->findFullScreen(m_id)) {
            record->m_onClosed = std::move(handler);
        }
    }
}

void SimulatedRewardedAd::setFailedToOpenHandler(FailedToOpenHandler handler)
{
    if (SimulatedAdNetwork* network = this->network()) {
        if (SimulatedAdNetwork::FullScreenRecord* record = network->findFullScreen(m_id)) {
            record->m_onFailedToOpen = std::move(handler);
        }
    }
}

bool SimulatedRewardedAd::canShowAd() const
{
    const SimulatedAdNetwork* network = this->network();
    return network && network->canShow(m_id);
}

void SimulatedRewardedAd::show(RewardHandler rewardHandler)
{
    if (SimulatedAdNetwork* network = this->network()) {
        // The handler is moved to the network and not kept here; if the network is gone, it is
        // discarded without being called.
        network->showFullScreen(m_id, m_unitId, std::move(rewardHandler));
    }
}

void SimulatedRewardedAd::destroy()
{
    if (SimulatedAdNetwork* network = this->network()) {
        network->destroyFullScreen(m_id);
    }
}

SimulatedAdNetwork* SimulatedRewardedAd::network() const
{
    return m_networkAlive.expired() ? nullptr : m_network;
}

} // namespace ads
