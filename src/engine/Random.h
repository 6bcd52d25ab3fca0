#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Seedable uniform numbers. The mapping from the generator's output to ranges is our own,
// so a seed gives the same game on every standard library.
//
// The generator's whole state is its seed and the count of numbers drawn since: a saved game
// or a replay keeps those two and puts the generator back exactly where it was.
class Random {
public:
    explicit Random(uint32_t seed = 5489u) { this->seed(seed); }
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

    // The 32-bit Mersenne twister, MT19937, exactly as std::mt19937 gives it: the same seeding
    // and the same numbers. The standard library's own makes a branch of each word's low bit
    // when it refills its state, which goes either way at random; this one uses a mask. Every
    // collision of a ball draws a number, so the difference shows in the frame step.
    class Mt19937 {
    public:
        void seed(uint32_t seed) {
            m_State[0] = seed;
            for (uint32_t i = 1; i < N; ++i) {
                m_State[i] = 1812433253u * (m_State[i - 1] ^ (m_State[i - 1] >> 30)) + i;
            }
            m_Index = N;
        }

        uint32_t operator()() {
            if (m_Index >= N) refill();
            uint32_t z = m_State[m_Index++];
            z ^= z >> 11;
            z ^= (z << 7) & 0x9d2c5680u;
            z ^= (z << 15) & 0xefc60000u;
            return z ^ (z >> 18);
        }

        // As if `count` numbers were drawn.
        void discard(uint64_t count) {
            while (count > 0) {
                if (m_Index >= N) refill();
                const uint32_t step = count < N - m_Index ? static_cast<uint32_t>(count) : N - m_Index;
                m_Index += step;
                count -= step;
            }
        }

    private:
        static constexpr uint32_t N = 624;
        static constexpr uint32_t M = 397;

        static uint32_t twist(uint32_t upper, uint32_t lower, uint32_t far) {
            const uint32_t y = (upper & 0x80000000u) | (lower & 0x7fffffffu);
            return far ^ (y >> 1) ^ ((0u - (y & 1u)) & 0x9908b0dfu);
        }

        void refill() {
            for (uint32_t k = 0; k < N - M; ++k) m_State[k] = twist(m_State[k], m_State[k + 1], m_State[k + M]);
            for (uint32_t k = N - M; k < N - 1; ++k) {
                m_State[k] = twist(m_State[k], m_State[k + 1], m_State[k + M - N]);
            }
            m_State[N - 1] = twist(m_State[N - 1], m_State[0], m_State[M - 1]);
            m_Index = 0;
        }

        std::array<uint32_t, N> m_State{};
        uint32_t m_Index = N;
    };

private:
    uint32_t next() {
        ++m_Draws;
        return m_Generator();
    }

    Mt19937 m_Generator;
    uint32_t m_Seed = 0;
    uint64_t m_Draws = 0;
};

}  // namespace engine
