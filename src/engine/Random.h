#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Seedable uniform numbers. The mapping from the generator's output to ranges is our own,
// so a seed gives the same game on every standard library.
//
// A saved game or a replay keeps the generator's whole state (State) and puts it back in a
// moment, however many numbers were drawn: the count alone would have to be drawn again.
class Random {
public:
    static constexpr uint32_t WORDS = 624;

    // The seed and the count of numbers drawn since (which the play-state hash reads), and
    // the generator's words and where it is in them.
    struct State {
        uint32_t seed = 0;
        uint64_t draws = 0;
        std::array<uint32_t, WORDS> words{};
        uint32_t index = WORDS;
    };

    explicit Random(uint32_t seed = 5489u) { this->seed(seed); }
    void seed(uint32_t seed) {
        m_Generator.seed(seed);
        m_Seed = seed;
        m_Draws = 0;
    }

    uint32_t currentSeed() const { return m_Seed; }
    uint64_t draws() const { return m_Draws; }

    State state() const {
        State s;
        s.seed = m_Seed;
        s.draws = m_Draws;
        s.words = m_Generator.words();
        s.index = m_Generator.index();
        return s;
    }
    // Whether the words can be a generator's: an index past the words, or words that are all
    // zero (a generator that gives nothing but zeros, which no seed leads to), cannot.
    static bool isState(const std::array<uint32_t, WORDS>& words, uint32_t index) {
        if (index > WORDS) return false;
        for (uint32_t w : words) {
            if (w != 0) return true;
        }
        return false;
    }
    // Puts back a state that state() gave (isState holds for it).
    void setState(const State& s) {
        m_Generator.setWords(s.words, s.index);
        m_Seed = s.seed;
        m_Draws = s.draws;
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
    // when it refills its state, which goes either way at random; this one uses a mask. And it
    // tempers a whole refill at once, into numbers of its own beside the words, in loops the
    // compiler can vectorise: a draw is then one load. Every collision of a ball draws a
    // number, so the difference shows in the frame step.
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
            return m_Tempered[m_Index++];
        }

        const std::array<uint32_t, WORDS>& words() const { return m_State; }
        uint32_t index() const { return m_Index; }
        void setWords(const std::array<uint32_t, WORDS>& words, uint32_t index) {
            m_State = words;
            m_Index = index;
            temperAll();
        }

    private:
        static constexpr uint32_t N = WORDS;
        static constexpr uint32_t M = 397;

        static uint32_t twist(uint32_t upper, uint32_t lower, uint32_t far) {
            const uint32_t y = (upper & 0x80000000u) | (lower & 0x7fffffffu);
            return far ^ (y >> 1) ^ ((0u - (y & 1u)) & 0x9908b0dfu);
        }

        static uint32_t temper(uint32_t z) {
            z ^= z >> 11;
            z ^= (z << 7) & 0x9d2c5680u;
            z ^= (z << 15) & 0xefc60000u;
            return z ^ (z >> 18);
        }

        void temperAll() {
            for (uint32_t k = 0; k < N; ++k) m_Tempered[k] = temper(m_State[k]);
        }

        void refill() {
            for (uint32_t k = 0; k < N - M; ++k) m_State[k] = twist(m_State[k], m_State[k + 1], m_State[k + M]);
            for (uint32_t k = N - M; k < N - 1; ++k) {
                m_State[k] = twist(m_State[k], m_State[k + 1], m_State[k + M - N]);
            }
            m_State[N - 1] = twist(m_State[N - 1], m_State[0], m_State[M - 1]);
            temperAll();
            m_Index = 0;
        }

        std::array<uint32_t, N> m_State{};
        // The numbers the words give, tempered: what the draws from m_Index on return.
        std::array<uint32_t, N> m_Tempered{};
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
