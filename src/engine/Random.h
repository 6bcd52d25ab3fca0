#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Seedable uniform numbers. The mapping from the generator's output to ranges is our own,
// so a seed gives the same game on every standard library.
class Random {
public:
    explicit Random(uint32_t seed = 5489u) : m_Generator(seed) {}
    void seed(uint32_t seed) { m_Generator.seed(seed); }

    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
        const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
        uint64_t draw = 0;
        do {
            draw = m_Generator();
        } while (draw >= limit);
        return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(draw % span));
    }

    // Uniform float in [0, 1], both ends included.
    float value() { return static_cast<float>(static_cast<double>(m_Generator()) / 4294967295.0); }

private:
    std::mt19937 m_Generator;
};

}  // namespace engine
