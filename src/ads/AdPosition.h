#pragma once

namespace ads {

// Where a banner view sits on the screen, horizontally centred in every case.
enum class AdPosition {
    Top,
    Centre,
    Bottom,
};

} // namespace ads
