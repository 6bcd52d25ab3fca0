#pragma once

#include <string>

namespace engine {
class GameObject;
}

// Small helpers the panel scripts share.
namespace panel {

void setVisible(engine::GameObject* object, bool visible);
// Hands a link to the system browser.
void openLink(const std::string& url);

}  // namespace panel

namespace panel {

// The close button of the central banner: both banners away and a fresh central banner
// loaded for its next showing.
void closeRectangleAd();
bool rewardAd1Ready();
void showRewardedAd1();

}  // namespace panel
