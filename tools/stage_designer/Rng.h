// The designer's only source of chance. A fixed-seed xorshift of our own, because the
// standard distributions may give other numbers under another library and the stage
// files must come out the same on every machine.
#pragma once

#include <cstdint>

class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_State(seed ? seed : 0x9E3779B97F4A7C15ull) {
        // Spread small seeds over the whole state so neighbouring seeds start far apart.
        for (int i = 0; i < 4; ++i) next();
    }

    std::uint32_t next() {
        m_State ^= m_State >> 12;
        m_State ^= m_State << 25;
        m_State ^= m_State >> 27;
        return static_cast<std::uint32_t>((m_State * 0x2545F4914F6CDD1Dull) >> 32);
    }

    // 0 .. n-1 for n >= 1; multiply-shift keeps it exact integer arithmetic.
    int below(int n) { return static_cast<int>((static_cast<std::uint64_t>(next()) * static_cast<std::uint64_t>(n)) >> 32); }

    // lo .. hi, both included.
    int range(int lo, int hi) { return lo + below(hi - lo + 1); }

    bool chance(int percent) { return below(100) < percent; }

private:
    std::uint64_t m_State;
};
