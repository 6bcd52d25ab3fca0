#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

// What a clip carries above about 10 kHz over a stretch of it: the root mean square of its
// fourth difference, which keeps the top of the band and drops the tones below. None of the
// game's sounds has a tone up there; a click puts energy there across the whole band. Indices
// wrap round, so a stretch may run across a loop's seam.
inline double highBand(const std::vector<float>& x, long from, long to) {
    const long n = static_cast<long>(x.size());
    auto at = [&](long i) { return static_cast<double>(x[static_cast<size_t>(((i % n) + n) % n)]); };
    double energy = 0.0;
    for (long i = from; i < to; ++i) {
        const double d = at(i) - 4.0 * at(i - 1) + 6.0 * at(i - 2) - 4.0 * at(i - 3) + at(i - 4);
        energy += d * d;
    }
    return std::sqrt(energy / static_cast<double>(to - from));
}
