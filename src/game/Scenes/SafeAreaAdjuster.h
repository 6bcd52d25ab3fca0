#pragma once

#include "engine/Component.h"

// Pulls the flagged edges of its user-interface rectangle in to the screen's safe area, once,
// before its first frame. Unflagged edges keep the full screen.
class SafeAreaAdjuster : public engine::Component {
public:
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;

    void onFirstFrame() override;
};
