#pragma once

#include <vector>

// The shaping every synthesised clip of the game shares: the smooth rise of a note, the short
// fades at a clip's ends and the scaling to a wanted peak.
class ClipShaping {
public:
    // Half a cosine from 0 to 1 over `seconds`. A note that starts at full strength, even on a
    // zero crossing, turns sharply, and the ear hears that turn as a click across the whole
    // band; a raised cosine turns smoothly at both of its ends.
    static double rise(double t, double seconds);
    // Raised-cosine ramps at both ends, so a clip never starts or stops on a step, which the
    // ear hears as a pop of its own.
    static void fadeEnds(std::vector<float>& samples, double seconds, int sampleRate);
    // Scales to the wanted peak; the volumes of the sources then set the balance.
    static void normalise(std::vector<float>& samples, float peak);
};
