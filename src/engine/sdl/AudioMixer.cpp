/*
 * Plays clips by adding up voices, each a reading position moving through a clip's samples.
 * Starting a clip claims a voice, and mixing advances the active ones and frees those that run
 * out.
 */
#include "engine/sdl/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Prefers the voice already playing for this source, so a source restarts its sound instead of
// stacking it. Next comes a free voice, then the one started longest ago, which is cut off. A null
// source never matches, so such sounds can overlap.
AudioMixer::Voice& AudioMixer::voiceFor(const void* source) {
    if (source != nullptr) {
        for (Voice& v : m_Voices) {
            if (v.active && v.source == source) return v;
        }
    }
    for (Voice& v : m_Voices) {
        if (!v.active) return v;
    }
    return *std::min_element(m_Voices.begin(), m_Voices.end(),
                             [](const Voice& a, const Voice& b) { return a.startedAt < b.startedAt; });
}

void AudioMixer::start(const AudioClip& clip, float volume, const void* source) {
    if (clip.samples.empty() || clip.sampleRate <= 0) return;
    Voice& v = voiceFor(source);
    // Only a pointer is kept, so the clip's samples must stay in place while the voice plays.
    v.samples = clip.samples.data();
    v.count = clip.samples.size();
    v.position = 0.0;
    // Clip samples per output frame: a 22050 Hz clip on a 44100 Hz output moves by 0.5.
    v.step = static_cast<double>(clip.sampleRate) / m_SampleRate;
    v.volume = volume;
    v.source = source;
    v.startedAt = ++m_Starts;
    v.active = true;
}

void AudioMixer::mix(float* out, size_t frames, int channels) {
    std::fill(out, out + frames * static_cast<size_t>(channels), 0.0f);
    for (Voice& v : m_Voices) {
        if (!v.active) continue;
        for (size_t f = 0; f < frames; ++f) {
            const size_t i = static_cast<size_t>(v.position);
            if (i >= v.count) {
                v.active = false;
                break;
            }
            const float frac = static_cast<float>(v.position - static_cast<double>(i));
            // Past the last sample the clip counts as silence, so the interpolation ends towards
            // 0.
            const float next = i + 1 < v.count ? v.samples[i + 1] : 0.0f;
            const float s = (v.samples[i] + (next - v.samples[i]) * frac) * v.volume;
            for (int c = 0; c < channels; ++c) out[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] += s;
            v.position += v.step;
        }
        // Frees a voice that ended exactly with this buffer, so it is not counted as active until
        // the next mix.
        if (static_cast<size_t>(v.position) >= v.count) v.active = false;
    }
    for (size_t i = 0; i < frames * static_cast<size_t>(channels); ++i) out[i] = softClip(out[i]);
}

void AudioMixer::stopAll() {
    for (Voice& v : m_Voices) v.active = false;
}

int AudioMixer::activeVoices() const {
    return static_cast<int>(std::count_if(m_Voices.begin(), m_Voices.end(), [](const Voice& v) { return v.active; }));
}

// Leaves quiet samples exact and bends louder ones towards 1. The curve leaves the knee with slope
// 1, so there is no audible corner.
float AudioMixer::softClip(float x) {
    const float a = std::fabs(x);
    if (a <= CLIP_KNEE) return x;
    const float room = 1.0f - CLIP_KNEE;
    const float bent = CLIP_KNEE + room * std::tanh((a - CLIP_KNEE) / room);
    return x < 0.0f ? -bent : bent;
}

}  // namespace engine
