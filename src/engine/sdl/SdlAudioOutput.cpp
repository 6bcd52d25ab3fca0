#include "engine/sdl/SdlAudioOutput.h"

#include <cstdio>

namespace engine {

SdlAudioOutput::~SdlAudioOutput() { close(); }

bool SdlAudioOutput::open() {
    if (m_Device != 0) return true;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            std::fprintf(stderr, "audio: no device, running silent\n");
            return false;
        }
        m_OwnsSubsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // about 12 ms: a hit sounds with the frame that caused it
    want.callback = &SdlAudioOutput::callback;
    want.userdata = this;
    SDL_AudioSpec got{};
    m_Device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (m_Device == 0 || got.channels < 1) {
        if (m_Device != 0) SDL_CloseAudioDevice(m_Device);
        m_Device = 0;
        std::fprintf(stderr, "audio: no device, running silent\n");
        return false;
    }
    m_Channels = got.channels;
    SDL_PauseAudioDevice(m_Device, 0);
    return true;
}

void SdlAudioOutput::close() {
    if (m_Device != 0) {
        SDL_CloseAudioDevice(m_Device);
        m_Device = 0;
    }
    if (m_OwnsSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_OwnsSubsystem = false;
    }
}

template <typename Change>
void SdlAudioOutput::locked(Change change) {
    if (m_Device == 0) return;
    SDL_LockAudioDevice(m_Device);
    change(m_Mixer);
    SDL_UnlockAudioDevice(m_Device);
}

void SdlAudioOutput::play(const AudioClip& clip, float volume, const void* source) {
    locked([&](AudioMixer& mixer) { mixer.start(clip, volume, source); });
}

void SdlAudioOutput::playLooping(const AudioClip& clip, float volume, const void* source) {
    locked([&](AudioMixer& mixer) { mixer.start(clip, volume, source, true); });
}

void SdlAudioOutput::setVolume(const void* source, float volume) {
    locked([&](AudioMixer& mixer) { mixer.setVolume(source, volume); });
}

void SdlAudioOutput::stop(const void* source) {
    locked([&](AudioMixer& mixer) { mixer.stop(source); });
}

void SdlAudioOutput::callback(void* self, Uint8* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    const size_t frames = static_cast<size_t>(bytes) / (sizeof(float) * static_cast<size_t>(output->m_Channels));
    output->m_Mixer.mix(reinterpret_cast<float*>(stream), frames, output->m_Channels);
}

}  // namespace engine
