#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

// A sound: mono float samples at a fixed rate. Its length is what decides how long a source
// counts as playing, on every backend.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    double lengthSeconds() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

// Where sound really goes. The headless backend has none; a window backend mixes.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void play(const AudioClip& clip, float volume, const void* source) = 0;
};

// One channel: plays one clip at a time and reports playing until the clip has run out by
// the engine's real-time clock.
class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;

    void play();
    bool isPlaying() const;

private:
    double m_StartedAt = -1.0;
    double m_Length = 0.0;
};

}  // namespace engine
