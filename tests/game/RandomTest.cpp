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

}  // namespace
