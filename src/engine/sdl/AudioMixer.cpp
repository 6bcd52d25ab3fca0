/*
 * Mixes clips from a fixed pool of voices into one float buffer. Starting a clip claims a voice
 * and points it at the clip's samples; each mix then clears the buffer, adds every active voice
 * and bends the sum below full scale. A source pointer is only a key that later calls use to find
 * their voice again; it is compared, never dereferenced.
 */
#include "engine/sdl/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A null source matches nothing: such sounds never replace each other, and cannot be stopped or
// changed in volume one by one.
AudioMixer::Voice* AudioMixer::playingVoiceOf(const void* source) {
    if (source == nullptr) return nullptr;
    for (Voice& v : m_Voices) {
        if (v.active && v.source == source) return &v;
    }
    return nullptr;
}

AudioMixer::Voice& AudioMixer::voiceFor(const void* source) {
    if (Voice* own = playingVoiceOf(source)) return *own;
    for (Voice& v : m_Voices) {
        if (!v.active) return v;
    }
    // Music is never the one to give way: it would fall silent until its source starts again.
    Voice* oldest = nullptr;
    for (Voice& v : m_Voices) {
        if (!v.looping && (oldest == nullptr || v.startedAt < oldest->startedAt)) oldest = &v;
    }
    // With every voice looping there is no oldest one-shot, so the first voice is taken after all.
    return oldest != nullptr ? *oldest : m_Voices.front();
}

void AudioMixer::start(const AudioClip& clip, float volume, const void* source, bool looping) {
    if (clip.samples.empty() || clip.sampleRate <= 0) return;
    Voice& v = voiceFor(source);
    v.samples = clip.samples.data();
    v.count = clip.samples.size();
    v.position = 0.0;
    // Clip samples per output frame: a 22050 Hz clip on a 44100 Hz mixer advances by 0.5.
    v.step = static_cast<double>(clip.sampleRate) / m_SampleRate;
    // A clip starts from its own silence; a loop started at its seam is mid-note, so it rises.
    v.volume = looping ? 0.0f : volume;
    v.target = volume;
    v.source = source;
    v.startedAt = ++m_Starts;
    v.active = true;
    v.looping = looping;
}

void AudioMixer::setVolume(const void* source, float volume) {
    if (Voice* v = playingVoiceOf(source)) v->target = volume;
}

void AudioMixer::stop(const void* source) {
    // Cuts off at once, without the slew that volume changes get.
    if (Voice* v = playingVoiceOf(source)) v->active = false;
}

void AudioMixer::mixVoice(Voice& v, float* out, size_t frames, int channels) const {
    const float slew = VOLUME_SLEW_PER_SECOND / static_cast<float>(m_SampleRate);
    for (size_t f = 0; f < frames; ++f) {
        size_t i = static_cast<size_t>(v.position);
        if (i >= v.count) {
            if (!v.looping) {
                v.active = false;
                return;
            }
            // Subtracting keeps the fraction, so the loop stays in pitch across its seam: with 100
            // samples, position 100.5 becomes 0.5.
            v.position -= static_cast<double>(v.count);
            i = static_cast<size_t>(v.position);
        }
        if (v.volume != v.target) v.volume = v.target > v.volume ? std::min(v.target, v.volume + slew)
                                                                  : std::max(v.target, v.volume - slew);
        const float frac = static_cast<float>(v.position - static_cast<double>(i));
        // Past the last sample a loop blends into its first one, while a one-shot blends into
        // silence.
        const float next = i + 1 < v.count ? v.samples[i + 1] : v.looping ? v.samples[0] : 0.0f;
        const float s = (v.samples[i] + (next - v.samples[i]) * frac) * v.volume;
        for (int c = 0; c < channels; ++c) out[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] += s;
        v.position += v.step;
    }
    // A clip that ends exactly with the buffer frees its voice now, not at the next mix.
    if (!v.looping && static_cast<size_t>(v.position) >= v.count) v.active = false;
}

void AudioMixer::mix(float* out, size_t frames, int channels) {
    std::fill(out, out + frames * static_cast<size_t>(channels), 0.0f);
    for (Voice& v : m_Voices) {
        if (v.active) mixVoice(v, out, frames, channels);
    }
    for (size_t i = 0; i < frames * static_cast<size_t>(channels); ++i) out[i] = softClip(out[i]);
}

void AudioMixer::stopAll() {
    for (Voice& v : m_Voices) v.active = false;
}

int AudioMixer::activeVoices() const {
    return static_cast<int>(std::count_if(m_Voices.begin(), m_Voices.end(), [](const Voice& v) { return v.active; }));
}

// The curve leaves the knee at slope 1, so there is no kink: an input of 1.0 gives 0.8 + 0.2 *
// tanh(1), about 0.952.
float AudioMixer::softClip(float x) {
    const float a = std::fabs(x);
    if (a <= CLIP_KNEE) return x;
    const float room = 1.0f - CLIP_KNEE;
    const float bent = CLIP_KNEE + room * std::tanh((a - CLIP_KNEE) / room);
    return x < 0.0f ? -bent : bent;
}

}  // namespace engine
