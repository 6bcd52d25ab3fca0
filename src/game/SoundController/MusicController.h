#pragma once

#include <array>
#include <memory>

#include "engine/Audio.h"
#include "engine/Component.h"

// The music: one synthesised loop for the menus and one for play, each on a looping source of
// its own. It steps back to DUCKED of its volume while a feedback sound plays, and is silent
// at once while the music or the sound switch is off, a full-screen ad shows or the
// application is paused. Going from the menus to play it fades one loop out and the other in.
// Nothing allocates after start-up.
class MusicController : public engine::Component {
public:
    enum class Loop : int32_t { MENU = 0, PLAY = 1 };
    static constexpr int LOOP_COUNT = 2;
    static constexpr float VOLUME = 0.2f;
    static constexpr float DUCKED = 0.5f;
    // From full volume to none, and back: quick to make room, slow to return.
    static constexpr float FADE_OUT_SECONDS = 0.15f;
    static constexpr float FADE_IN_SECONDS = 0.6f;

    static MusicController* m_Instance;
    static MusicController* instance() { return m_Instance; }

    ~MusicController() override;
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onAppPause(bool isPause) override { m_AppPaused = isPause; }

    // The loop the game's state calls for.
    static Loop loopForState();
    // The volume the heard loop is heading for now: 0 when the music must be silent.
    float targetVolume() const;
    float volume(Loop loop) const { return m_Volume[static_cast<size_t>(loop)]; }
    const std::shared_ptr<const engine::AudioClip>& clip(Loop loop) const { return m_Clips[static_cast<size_t>(loop)]; }
    engine::AudioSource* source(Loop loop) const { return m_Sources[static_cast<size_t>(loop)]; }

private:
    bool silenced() const;
    void follow(size_t loop, float target, float seconds);

    std::array<std::shared_ptr<const engine::AudioClip>, LOOP_COUNT> m_Clips;
    std::array<engine::AudioSource*, LOOP_COUNT> m_Sources{};
    std::array<float, LOOP_COUNT> m_Volume{};
    double m_LastFrameAt = -1.0;
    bool m_AppPaused = false;
};
