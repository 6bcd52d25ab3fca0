#pragma once

#include <cstdint>

namespace engine {

// A moment of the wall clock: whole seconds since the Unix epoch (UTC) and the microseconds
// into that second. The seconds take the whole 64-bit range, so sums and differences
// saturate at its ends instead of overflowing.
struct WallTime {
    static constexpr int32_t MICROS_PER_SECOND = 1000000;

    int64_t seconds = 0;
    int32_t micros = 0;  // 0 to 999,999

    // From whole seconds and a count of microseconds of any size and sign.
    static WallTime of(int64_t seconds, int64_t micros) {
        int64_t carry = micros / MICROS_PER_SECOND;
        int64_t rest = micros % MICROS_PER_SECOND;
        if (rest < 0) {
            rest += MICROS_PER_SECOND;
            --carry;
        }
        return {saturatingAdd(seconds, carry), static_cast<int32_t>(rest)};
    }

    WallTime plus(WallTime other) const {
        return of(saturatingAdd(seconds, other.seconds), int64_t{micros} + other.micros);
    }

    // Seconds from `earlier` to `later`, with fractions; negative when `later` is earlier.
    static double secondsBetween(WallTime earlier, WallTime later) {
        // In doubles, as the seconds may be any two 64-bit values; exact to the microsecond
        // for any two moments of this era.
        return (static_cast<double>(later.seconds) - static_cast<double>(earlier.seconds)) +
               (later.micros - earlier.micros) / static_cast<double>(MICROS_PER_SECOND);
    }

    static int64_t saturatingAdd(int64_t a, int64_t b) {
        int64_t sum = 0;
        if (!__builtin_add_overflow(a, b, &sum)) return sum;
        return b > 0 ? INT64_MAX : INT64_MIN;
    }
};

}  // namespace engine
