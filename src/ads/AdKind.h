#pragma once

namespace ads {

// The three kinds of advertisement the game uses; settings and observable state are kept per kind.
enum class AdKind {
    Banner,
    Interstitial,
    Rewarded,
};

} // namespace ads
