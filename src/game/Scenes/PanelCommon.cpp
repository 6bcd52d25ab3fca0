/*
 * Carries out the panels' shared actions on game objects, links and ads; an unset object or an
 * absent ad controller turns the call into a no-op.
 */
#include "game/Scenes/PanelCommon.h"

#include "engine/Engine.h"
#include "game/AdController/AdControllerBase.h"

namespace panel {

void setVisible(engine::GameObject* object, bool visible) {
    if (object != nullptr) object->setActive(visible);
}

void openLink(const std::string& url) { engine::Engine::get().platform().openLink(url); }

}  // namespace panel

namespace panel {

void closeRectangleAd() {
    AdControllerBase* ads = AdControllerBase::instance();
    if (ads == nullptr) return;
    ads->hideBannerAd1();
    ads->hideBannerAd2();
    ads->requestAd1();
}

bool rewardAd1Ready() {
    AdControllerBase* ads = AdControllerBase::instance();
    // With no ad controller the answer is false, as the null test short-circuits the call.
    return ads != nullptr && ads->isRewardAd1Ready();
}

void showRewardedAd1() {
    if (AdControllerBase* ads = AdControllerBase::instance()) ads->showRewardedAd1();
}

}  // namespace panel
