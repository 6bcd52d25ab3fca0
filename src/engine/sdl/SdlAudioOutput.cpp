#include "engine/sdl/SdlAudioOutput.h"

#include <dlfcn.h>

#include <cstdio>

namespace engine {

namespace {

// libasound's snd_lib_error_handler_t: file, line, function, error number, format and its values.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void setAlsaErrorHandler(void* alsa, AlsaErrorHandler handler) {
    if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(handler);
}

}  // namespace

// SDL loads libasound itself when it looks for a device; the library opened here by its name
// is that same copy, so its handler is set without linking it, and where it is missing there
// is nothing to quieten. Its messages say no more than the one line open() writes.
void SdlAudioOutput::quietenLibrary() {
    if (m_LibraryMessages || m_Alsa != nullptr) return;
    m_Alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (m_Alsa != nullptr) setAlsaErrorHandler(m_Alsa, &ignoreAlsaMessage);
}

void SdlAudioOutput::restoreLibrary() {
    if (m_Alsa == nullptr) return;
    setAlsaErrorHandler(m_Alsa, nullptr);
    dlclose(m_Alsa);
    m_Alsa = nullptr;
}

SdlAudioOutput::~SdlAudioOutput() { close(); }

bool SdlAudioOutput::open() {
    if (m_Device != 0) return true;
    quietenLibrary();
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
    restoreLibrary();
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
    // In stereo, 4096 bytes / (4 * 2) gives 512 frames.
    const size_t frames = static_cast<size_t>(bytes) / (sizeof(float) * static_cast<size_t>(output->m_Channels));
    output->m_Mixer.mix(reinterpret_cast<float*>(stream), frames, output->m_Channels);
}

}  // namespace engine
