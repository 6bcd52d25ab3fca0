/*
 * Starts, times and stops one source's sound. A start time below zero means stopped. The engine's
 * clock, not the output, decides when a clip has ended, so timing works with no output too. The
 * source's address is the key by which the output finds its sound again.
 */
#include "engine/Audio.h"

#include "engine/Engine.h"

namespace engine {

// A loop still sounding would go on reading a clip that may be freed with its owner.
AudioSource::~AudioSource() {
    if (loop && m_StartedAt >= 0.0 && Engine::exists()) stop();
}

void AudioSource::play() {
    if (!clip) return;
    Engine& engine = Engine::get();
    m_StartedAt = engine.time().realtimeSinceStartup();
    m_Length = clip->lengthSeconds();
    AudioOutput* output = engine.audioOutput();
    if (output == nullptr) return;
    if (loop) {
        output->playLooping(*clip, volume, this);
    } else {
        output->play(*clip, volume, this);
    }
}

bool AudioSource::isPlaying() const {
    if (m_StartedAt < 0.0) return false;
    if (loop) return true;
    // A 2-second clip started at 10.0 is playing at 11.9 and over at 12.0.
    return Engine::get().time().realtimeSinceStartup() - m_StartedAt < m_Length;
}

void AudioSource::setVolume(float value) {
    volume = value;
    if (m_StartedAt < 0.0) return;
    if (AudioOutput* output = Engine::get().audioOutput()) output->setVolume(this, value);
}

void AudioSource::stop() {
    if (m_StartedAt < 0.0) return;
    m_StartedAt = -1.0;
    if (AudioOutput* output = Engine::get().audioOutput()) output->stop(this);
}

}  // namespace engine
