#pragma once

#include <cstdint>

#include "engine/Fnv1a.h"

// The play state folded into a hash: equal hashes on every frame mean the same game, bit for
// bit. The determinism test, the resume tests and the replays all use it.
class PlayStateHash {
public:
    // Blocks, balls, items, missiles, the racket, the ball speed, the lives and the game
    // state: what the determinism test's stored value covers. Never change what this adds.
    static void add(engine::Fnv1a& h);
    // Whether the ad controller's pacing counters are in: a game continued in a later run
    // starts them afresh, as every start does, and is otherwise the same game.
    enum class AdPacing { INCLUDED, LEFT_OUT };
    // That, and the rest of what a snapshot restores: the random generator, the touch state,
    // the counters of the play panel and the ad controller, the record fields the above
    // leaves out.
    static void addAll(engine::Fnv1a& h, AdPacing pacing = AdPacing::INCLUDED);
    // addAll of the state now, on its own.
    static uint64_t now(AdPacing pacing = AdPacing::INCLUDED);
};
