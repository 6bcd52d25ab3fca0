#pragma once

#include "ads/AdKind.h"

#include <optional>
#include <string>

namespace ads {

// The full-screen advertisement the simulated network has on the screen, for tests and for
// drawing it.
struct FullScreenState {
    AdKind m_kind = AdKind::Interstitial;
    std::string m_unitId;
    double m_elapsedSeconds = 0.0;
    // Rewarded: seconds of video left before the reward is earned, 0 once it is. Interstitial: 0.
    double m_videoRemainingSeconds = 0.0;
    // Seconds until the scripted player closes it; empty when the player leaves that to the host.
    std::optional<double> m_closesInSeconds;
    bool m_rewardEarned = false;
};

} // namespace ads
