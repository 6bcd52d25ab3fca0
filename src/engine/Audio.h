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
    // A clip that plays round and round until its source stops it, rising from silence so
    // that a loop entered anywhere never starts on a step. An output that can't loop plays it
    // once.
    virtual void playLooping(const AudioClip& clip, float volume, const void* source) { play(clip, volume, source); }
    // The volume of what a source plays now, reached smoothly (a step in the volume is heard
    // as a click); nothing when it plays nothing.
    virtual void setVolume(const void* source, float volume) {
        (void)source;
        (void)volume;
    }
    // Ends what a source plays at once: the caller fades it out first.
    virtual void stop(const void* source) { (void)source; }
};

// One channel: plays one clip at a time and reports playing until the clip has run out by
// the engine's real-time clock. A looping source plays until it is stopped.
class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;

    ~AudioSource() override;
    void play();
    bool isPlaying() const;
    // Changes the volume of what is playing too. Said again every frame it does no harm, and
    // it lets an output that could not start a loop yet (a locked browser page) start it.
    void setVolume(float value);
    void stop();

private:
    double m_StartedAt = -1.0;
    double m_Length = 0.0;
};

}  // namespace engine
