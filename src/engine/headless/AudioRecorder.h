#pragma once

#include <array>

#include "engine/Audio.h"

namespace engine {

// The headless backend's sound: nothing is heard, what would be is written down, so tests can
// see what plays, on which source and how loud. It has no clock: a clip stays on its source's
// record until the source plays another or stops (the source itself knows when a clip is
// over). Fixed tables, nothing allocated.
class AudioRecorder : public AudioOutput {
public:
    static constexpr int SOURCE_COUNT = 64;

    struct Playing {
        const void* source = nullptr;
        const AudioClip* clip = nullptr;
        float volume = 0.0f;
        bool looping = false;
    };

    void play(const AudioClip& clip, float volume, const void* source) override { record(clip, volume, source, false); }
    void playLooping(const AudioClip& clip, float volume, const void* source) override {
        record(clip, volume, source, true);
    }
    void setVolume(const void* source, float volume) override;
    void stop(const void* source) override;

    // What a source plays as far as the recorder knows; null when nothing.
    const Playing* playing(const void* source) const;
    // Clips started since the recorder was made, loops included.
    long long starts() const { return m_Starts; }
    const AudioClip* lastStarted() const { return m_LastStarted; }
    // The loudest loop now: 0 when no music plays or all of it is silent.
    float loudestLoop() const;

private:
    void record(const AudioClip& clip, float volume, const void* source, bool looping);

    std::array<Playing, SOURCE_COUNT> m_Playing{};
    long long m_Starts = 0;
    const AudioClip* m_LastStarted = nullptr;
};

}  // namespace engine
