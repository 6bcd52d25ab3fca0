#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Engine.h"

// The last seconds again, in slow motion: the window keeps the input of the last seconds of
// play in a ring and a snapshot of the play state every two seconds, all made at start-up.
// After a lost ball, while the game waits for the next launch, start() goes back to the
// snapshot from about ten seconds before the loss and the frames up to it play again from
// the ring; stop() (or the end) puts the game back exactly where it was. The ring starts over
// at every stage start and application pause, so it always holds one stretch of one attempt.
// Whatever it plays, a replay writes no file and leaves the progress as it was: the save
// files' writes are held while it plays.
class InstantReplay {
public:
    static constexpr int RING_FRAMES = 12 * 60;
    static constexpr int CHECKPOINT_EVERY = 2 * 60;
    static constexpr int CHECKPOINTS = RING_FRAMES / CHECKPOINT_EVERY + 1;
    static constexpr int REPLAY_FRAMES = 10 * 60;

    InstantReplay();
    // Gone in the middle of a replay, it lets the writes go again.
    ~InstantReplay();
    InstantReplay(const InstantReplay&) = delete;
    InstantReplay& operator=(const InstantReplay&) = delete;

    // At the start of every frame, from the engine's input hook: records the frame, or while
    // playing puts the recorded one in its place.
    void onInput(engine::Input& input);
    // From the engine's application-event hook: a pause ends a replay first (the game pauses
    // as it really is) and starts the ring over.
    void onAppEvent(engine::Engine::AppEvent event);

    // A ball was just lost and the game waits for the launch: there is something to show.
    bool available() const { return m_Available && !m_Playing; }
    bool playing() const { return m_Playing; }
    // Every frame of the replay has been played.
    bool finished() const { return m_Playing && m_PlayFrame >= m_EndFrame; }
    // Frames played of the replay, and its length.
    long played() const { return m_PlayFrame - m_StartFrame; }
    long length() const { return m_EndFrame - m_StartFrame; }

    void start();
    void stop();

private:
    struct Checkpoint {
        long frame = -1;
        std::vector<uint8_t> bytes;
    };
    void reset();
    void reserve();

    std::vector<engine::Input> m_Ring;
    std::vector<Checkpoint> m_Checkpoints;
    std::vector<uint8_t> m_Live;
    int m_LiveSoundFlag = 1;
    // The current and the highest stage of every mode, which the snapshot does not hold.
    static constexpr size_t MODES = 4 * 3;
    std::array<int, 2 * MODES> m_LiveProgress{};
    long m_Frame = 0;  // frames recorded since the ring started over
    bool m_Recording = false;
    int m_LastState = -1;
    bool m_Available = false;
    bool m_Playing = false;
    bool m_Reserved = false;
    long m_StartFrame = 0, m_PlayFrame = 0, m_EndFrame = 0;
};
