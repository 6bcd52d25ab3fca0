/*
 * Turns a sound request into playback on an idle engine source. playSound gates the request, then
 * playOnFreeSource gets a source from getEmptyAudioSource and loads it with the clip and volume
 * from SoundFile's table. Both paths share m_GroupFullAt, so a group found full is not searched
 * again at the same clock reading. The sources are made in onFirstFrame; a request before that
 * finds only null entries and is dropped.
 */
#include "game/SoundController/SoundController.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"

SoundController* SoundController::m_Instance = nullptr;

namespace {

template <size_t N>
engine::AudioSource* firstIdle(const std::array<engine::AudioSource*, N>& group) {
    for (engine::AudioSource* source : group) {
        if (source != nullptr && !source->isPlaying()) return source;
    }
    return nullptr;
}

}  // namespace

SoundController::~SoundController() {
    // If a newer controller has already taken the slot in onCreated, the old one must leave it
    // alone.
    if (m_Instance == this) m_Instance = nullptr;
}

void SoundController::onFirstFrame() {
    engine::GameObject& self = *gameObject();
    for (auto& source : m_AudioSource_Ch0) source = self.addComponent<engine::AudioSource>();
    for (auto& source : m_AudioSource_Ch1) source = self.addComponent<engine::AudioSource>();
}

void SoundController::playOnFreeSource(int type) {
    engine::AudioSource* source = getEmptyAudioSource(type);
    if (source == nullptr) {
        ++m_DroppedCount;
        return;
    }
    const SoundFile* table = SoundFile::instance();
    if (table == nullptr) return;
    const std::shared_ptr<const engine::AudioClip>& clip = table->getAudioClip(type);
    const float volume = table->getVolume(type);
    // A muted or missing clip leaves the source idle and counts as neither played nor dropped.
    if (volume < 0.001f || !clip) return;
    source->clip = clip;
    source->volume = volume;
    source->play();
    if (type < SOUND_TYPE_COUNT) ++m_PlayedCount[static_cast<size_t>(type)];
}

engine::AudioSource* SoundController::getEmptyAudioSource(int _audioClipIndex) {
    const SoundFile* table = SoundFile::instance();
    const int group = table != nullptr ? table->getAudioSourceChNum(_audioClipIndex) : 0;
    engine::Engine& engine = engine::Engine::get();
    const double now = engine.time().realtimeSinceStartup();
    engine::AudioSource* source = nullptr;
    if ((group == 0 || group == 1) && m_GroupFullAt[static_cast<size_t>(group)] != now) {
        source = group == 0 ? firstIdle(m_AudioSource_Ch0) : firstIdle(m_AudioSource_Ch1);
        if (source == nullptr) m_GroupFullAt[static_cast<size_t>(group)] = now;
    }
    if (source == nullptr) noEmptySource();  // the log keeps the literal: nothing is copied or allocated
    return source;
}
