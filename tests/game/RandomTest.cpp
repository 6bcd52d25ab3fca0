#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "engine/Random.h"

namespace {

// The engine's own Mersenne twister must give std::mt19937's numbers for any seed, through
// several refills of its state, or every seeded game changes.
TEST(Random, MersenneTwisterGivesTheStandardNumbers) {
    for (const uint32_t seed : {0u, 1u, 4242u, 5489u, 20240601u, 0xffffffffu}) {
        engine::Random::Mt19937 ours;
        ours.seed(seed);
        std::mt19937 standard(seed);
        for (int k = 0; k < 3000; ++k) ASSERT_EQ(ours(), static_cast<uint32_t>(standard())) << seed << " draw " << k;
    }
}

// A state put back into another generator goes on with the numbers the first one would have
// given, wherever in its words it was taken: at the start, within the words, at a refill.
TEST(Random, PutBackStateGoesOnWithTheSameNumbers) {
    for (const int drawnBefore : {0, 1, 311, 623, 624, 625, 1500}) {
        engine::Random original(4242u);
        for (int k = 0; k < drawnBefore; ++k) original.value();
        engine::Random restored(7u);
        for (int k = 0; k < 100; ++k) restored.value();  // words and numbers of its own first
        restored.setState(original.state());
        for (int k = 0; k < 1300; ++k) {
            ASSERT_EQ(restored.range(0, 1 << 30), original.range(0, 1 << 30)) << drawnBefore << " draw " << k;
        }
    }
}

}  // namespace
