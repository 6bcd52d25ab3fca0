#pragma once

namespace ads {

// The game asks for advertisements without targeting, so a request carries nothing; it stays a
// type of its own so that a backend which needs keywords or extras can add them without touching
// every caller.
class AdRequest {
};

} // namespace ads
