#pragma once
// Software mixer for the desktop audio device. Platform independent, no SDL: it fills
// interleaved float buffers and is driven by SdlAudioOutput from the device thread.
// Limitations: at most VOICE_COUNT clips at once, linear resampling only. The caller locks
// around start() and mix(); clips must outlive their voices (the game's clips live for the run).

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/Audio.h"

namespace engine {

class AudioMixer {
public:
    static constexpr int VOICE_COUNT = 10;
    // Output below this level passes unchanged; above it peaks are bent smoothly towards 1.
    static constexpr float CLIP_KNEE = 0.8f;

    explicit AudioMixer(int sampleRate = 44100) : m_SampleRate(sampleRate) {}

    // A source that is still sounding starts over instead of stacking a second copy; with
    // every voice busy the oldest one gives way.
    void start(const AudioClip& clip, float volume, const void* source);
    // Writes `frames` frames of `channels` interleaved samples; mono clips go to every channel.
    void mix(float* out, size_t frames, int channels);
    void stopAll();

    int activeVoices() const;
    static float softClip(float x);

private:
    struct Voice {
        const float* samples = nullptr;
        size_t count = 0;
        double position = 0.0;
        double step = 1.0;
        float volume = 0.0f;
        const void* source = nullptr;
        uint64_t startedAt = 0;
        bool active = false;
    };

    Voice& voiceFor(const void* source);

    int m_SampleRate;
    std::array<Voice, VOICE_COUNT> m_Voices{};
    uint64_t m_Starts = 0;
};

}  // namespace engine
