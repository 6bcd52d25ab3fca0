/*
 * Tracks playback by the engine's clock: play() stores the start time and clip length that
 * isPlaying() compares, so a source reports playing even without an audio output.
 */
#include "engine/Audio.h"

#include "engine/Engine.h"

namespace engine {

void AudioSource::play() {
    if (!clip) return;
    Engine& engine = Engine::get();
    m_StartedAt = engine.time().realtimeSinceStartup();
    m_Length = clip->lengthSeconds();
    if (AudioOutput* output = engine.audioOutput()) output->play(*clip, volume, this);
}

bool AudioSource::isPlaying() const {
    if (m_StartedAt < 0.0) return false;
    return Engine::get().time().realtimeSinceStartup() - m_StartedAt < m_Length;
}

}  // namespace engine
