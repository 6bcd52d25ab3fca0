#pragma once

#include <unordered_map>

#include "engine/Audio.h"

namespace engine {

// Sound through the page's WebAudio context. Clips are copied into audio buffers the first
// time they play and kept. Until the player's first tap the browser keeps the context
// locked; effects asked for before that are dropped rather than queued, so the first tap
// doesn't release a burst of stale sounds.
class WebAudioOutput : public AudioOutput {
public:
    void play(const AudioClip& clip, float volume, const void* source) override;

    // The page state: "none" before the first tap, then the context's state.
    static bool unlocked();
    static int startedCount();

private:
    struct Uploaded {
        int id = 0;
        size_t samples = 0;
    };
    std::unordered_map<const AudioClip*, Uploaded> m_Buffers;
    int m_NextId = 1;
};

}  // namespace engine
