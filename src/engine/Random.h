#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Seedable uniform numbers. The mapping from the generator's output to ranges is our own,
// so a seed gives the same game on every standard library.
//
// The generator's whole state is its seed and the count of numbers drawn since: a saved game
// or a replay keeps those two and puts the generator back exactly where it was.
class Random {
public:
    explicit Random(uint32_t seed = 5489u) : m_Generator(seed), m_Seed(seed) {}
    void seed(uint32_t seed) { restore(seed, 0); }

    uint32_t currentSeed() const { return m_Seed; }
    uint64_t draws() const { return m_Draws; }
    // Where the generator was after `draws` numbers from `seed`.
    void restore(uint32_t seed, uint64_t draws) {
        m_Generator.seed(seed);
        m_Generator.discard(draws);
        m_Seed = seed;
        m_Draws = draws;
    }

    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
        const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
        uint64_t draw = 0;
        do {
            draw = next();
        } while (draw >= limit);
        return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(draw % span));
    }

    // Uniform float in [0, 1], both ends included.
    float value() { return static_cast<float>(static_cast<double>(next()) / 4294967295.0); }

private:
    uint32_t next() {
        ++m_Draws;
        return static_cast<uint32_t>(m_Generator());
    }

    std::mt19937 m_Generator;
    uint32_t m_Seed;
    uint64_t m_Draws = 0;
};

}  // namespace engine
