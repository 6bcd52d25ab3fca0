#pragma once
// Desktop sound through an SDL audio device: float32 at 44.1 kHz, in as many channels as the
// device prefers (mono clips go to all of them). Needs SDL2 with its audio subsystem. Without a device the game runs
// silent: open() says so once and play() does nothing.

#include <SDL.h>

#include "engine/Audio.h"
#include "engine/sdl/AudioMixer.h"

namespace engine {

class SdlAudioOutput : public AudioOutput {
public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // What the audio library itself prints while SDL looks for a device (on a machine without a
    // sound card, ALSA's search for one, line by line); hidden unless asked for before open().
    void showLibraryMessages(bool shown) { m_LibraryMessages = shown; }
    bool open();
    void close();
    bool isOpen() const { return m_Device != 0; }

    void play(const AudioClip& clip, float volume, const void* source) override;
    void playLooping(const AudioClip& clip, float volume, const void* source) override;
    void setVolume(const void* source, float volume) override;
    void stop(const void* source) override;

private:
    static void callback(void* self, Uint8* stream, int bytes);
    // Runs `change` on the mixer while the device thread is kept out of it.
    template <typename Change>
    void locked(Change change);
    void quietenLibrary();
    void restoreLibrary();

    SDL_AudioDeviceID m_Device = 0;
    int m_Channels = 2;
    AudioMixer m_Mixer;
    bool m_OwnsSubsystem = false;
    bool m_LibraryMessages = false;
    void* m_Alsa = nullptr;  // our hold on libasound while its messages are hidden
};

}  // namespace engine
