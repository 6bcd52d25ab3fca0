#pragma once
// Software mixer for the desktop audio device. Platform independent, no SDL: it fills
// interleaved float buffers and is driven by SdlAudioOutput from the device thread.
// Limitations: at most VOICE_COUNT clips at once, linear resampling only. The caller locks
// around every call; clips must outlive their voices (the game's clips live for the run, and a
// looping source stops its voice before its clip goes).

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/Audio.h"

namespace engine {

class AudioMixer {
public:
    // The effects' ten sources, the feedback sounds' and the music's, with room to spare.
    static constexpr int VOICE_COUNT = 32;
    // A voice's volume moves at most this much a second, so a change of volume, a loop's start
    // and a ducking never step: 20 ms from silence to full.
    static constexpr float VOLUME_SLEW_PER_SECOND = 50.0f;
    // Output below this level passes unchanged; above it peaks are bent smoothly towards 1.
    static constexpr float CLIP_KNEE = 0.8f;

    explicit AudioMixer(int sampleRate = 44100) : m_SampleRate(sampleRate) {}

    // A source that is still sounding starts over instead of stacking a second copy; with
    // every voice busy the oldest one that does not loop gives way. A looping voice plays
    // round and round, rising from silence, until stop().
    void start(const AudioClip& clip, float volume, const void* source, bool looping = false);
    void setVolume(const void* source, float volume);
    void stop(const void* source);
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
        float target = 0.0f;
        const void* source = nullptr;
        uint64_t startedAt = 0;
        bool active = false;
        bool looping = false;
    };

    Voice& voiceFor(const void* source);
    Voice* playingVoiceOf(const void* source);
    void mixVoice(Voice& v, float* out, size_t frames, int channels) const;

    int m_SampleRate;
    std::array<Voice, VOICE_COUNT> m_Voices{};
    uint64_t m_Starts = 0;
};

}  // namespace engine
