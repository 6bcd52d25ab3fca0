/*
 * Makes the clips when the component is created and answers lookups by sound type, with a fallback
 * instead of a failure for an index outside the table.
 */
#include "game/SoundController/SoundFile.h"

#include "game/SoundController/SoundSynth.h"

SoundFile* SoundFile::m_Instance = nullptr;

namespace {
// getAudioClip returns a reference, so its empty answer must outlive the call.
const std::shared_ptr<const engine::AudioClip> NO_CLIP;
}

SoundFile::~SoundFile() {
    if (m_Instance == this) m_Instance = nullptr;
}

void SoundFile::onCreated() {
    m_Instance = this;
    // The order must follow SoundType's values, which are the indices.
    u_AudioClip = {SoundSynth::makeBallClick(), SoundSynth::makeItemChime(), SoundSynth::makeMissileWhoosh()};
}

const std::shared_ptr<const engine::AudioClip>& SoundFile::getAudioClip(int _audioClipIndex) const {
    if (_audioClipIndex < 0 || static_cast<size_t>(_audioClipIndex) >= u_AudioClip.size()) return NO_CLIP;
    return u_AudioClip[static_cast<size_t>(_audioClipIndex)];
}

float SoundFile::getVolume(int _audioClipIndex) const {
    if (_audioClipIndex < 0 || static_cast<size_t>(_audioClipIndex) >= m_Volume.size()) return 1.0f;
    return m_Volume[static_cast<size_t>(_audioClipIndex)];
}
