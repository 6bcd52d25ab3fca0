#pragma once

#include <array>
#include <unordered_map>

#include "engine/Audio.h"

namespace engine {

// Sound through the page's WebAudio context. Clips are copied into audio buffers the first
// time they play and kept. Until the player's first tap the browser keeps the context
// locked; effects asked for before that are dropped rather than queued, so the first tap
// doesn't release a burst of stale sounds. Music loops asked for before it are kept and start
// with the first frame after the tap.
class WebAudioOutput : public AudioOutput {
public:
    void play(const AudioClip& clip, float volume, const void* source) override;
    void playLooping(const AudioClip& clip, float volume, const void* source) override;
    void setVolume(const void* source, float volume) override;
    void stop(const void* source) override;

    // The page state: "none" before the first tap, then the context's state.
    static bool unlocked();
    static int startedCount();

private:
    struct Uploaded {
        int id = 0;
        size_t samples = 0;
    };
    // A loop the page plays, or will play once it may; a free one has no source.
    struct Loop {
        const void* source = nullptr;
        const AudioClip* clip = nullptr;
        float volume = 0.0f;
        int handle = 0;
        bool started = false;
    };
    static constexpr int LOOP_COUNT = 4;

    int bufferFor(const AudioClip& clip);
    Loop* loopOf(const void* source);
    void startIfUnlocked(Loop& loop);

    std::unordered_map<const AudioClip*, Uploaded> m_Buffers;
    int m_NextId = 1;
    std::array<Loop, LOOP_COUNT> m_Loops{};
    int m_NextHandle = 1;
};

}  // namespace engine
