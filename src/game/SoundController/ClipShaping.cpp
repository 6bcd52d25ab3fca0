/*
 * Arithmetic on a caller's sample buffer, done in place with no state kept between calls.
 */
#include "game/SoundController/ClipShaping.h"

#include <cmath>
#include <cstddef>

namespace {
constexpr double TWO_PI = 6.283185307179586;
}

// Halfway through, at t = seconds / 2, the cosine is 0 and the gain 0.5. A zero `seconds` never
// reaches the division, since a positive t already counts as past the end.
double ClipShaping::rise(double t, double seconds) {
    if (t <= 0.0) return 0.0;
    return t >= seconds ? 1.0 : 0.5 - 0.5 * std::cos(TWO_PI * 0.5 * t / seconds);
}

void ClipShaping::fadeEnds(std::vector<float>& samples, double seconds, int sampleRate) {
    const size_t ramp = static_cast<size_t>(seconds * sampleRate);
    const size_t n = samples.size();
    // The bound on n keeps a clip shorter than its ramp inside the buffer.
    for (size_t i = 0; i < ramp && i < n; ++i) {
        const float g = static_cast<float>(rise(static_cast<double>(i) / sampleRate, seconds));
        samples[i] *= g;
        samples[n - 1 - i] *= g;
    }
}

void ClipShaping::normalise(std::vector<float>& samples, float peak) {
    float max = 0.0f;
    for (float s : samples) max = std::fmax(max, std::fabs(s));
    // Silent or empty clips leave here, before a division by zero.
    if (max <= 0.0f) return;
    for (float& s : samples) s *= peak / max;
}
