#pragma once

#include "ads/AdPosition.h"
#include "ads/AdSize.h"

#include <string>

namespace ads {

// A banner of the simulated network as it would appear, for tests and for drawing it. The
// rectangle is in screen pixels, origin at the top left, y down.
struct BannerState {
    int m_id = 0;
    std::string m_unitId;
    AdSize m_size = AdSize(0, 0);
    AdPosition m_position = AdPosition::Top;
    bool m_visible = false;
    bool m_loaded = false;
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
};

} // namespace ads
