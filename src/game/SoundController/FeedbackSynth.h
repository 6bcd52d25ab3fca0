#pragma once

#include <memory>
#include <vector>

#include "engine/Audio.h"

// The sounds that answer play, and the music, written as scores of notes and rendered when the
// game starts, as the three effects are: no sound file ships with the game. Every note rises
// on a raised cosine and ends on one, so no note clicks; a loop is rendered round a circle, its
// last notes ringing on into its first bars, so its end runs into its start with no seam. No
// partial goes above 9 kHz, and the noise is from a fixed seed: every start gives the same
// samples.
class FeedbackSynth {
public:
    static constexpr int SAMPLE_RATE = 44100;
    // A run of breaks climbs a major pentatonic scale, one step a break.
    static constexpr int BREAK_STEPS = 8;
    static constexpr int ITEM_TYPES = 8;

    enum class Timbre {
        SINE,
        BELL,    // a sine with inharmonic overtones
        HOLLOW,  // odd harmonics: a soft square
        WARM,    // falling harmonics: a soft saw
        NOISE,   // noise through a band-pass centred on the note's frequency
    };
    struct Note {
        double start = 0.0;        // seconds into the clip
        double length = 0.1;       // seconds, the release included
        double frequency = 440.0;  // at the start; for noise the middle of its band
        double glide = 1.0;        // ratio of the frequency at the end to the one at the start
        double decay = 0.0;        // per second, exponential
        double attack = 0.004;     // seconds of raised-cosine rise
        float level = 1.0f;
        Timbre timbre = Timbre::SINE;
    };
    struct Score {
        const char* name = "";
        double length = 0.0;  // seconds
        bool loop = false;
        std::vector<Note> notes;
    };

    static Score breakScore(int step);  // 0, the lowest, to BREAK_STEPS - 1
    static Score clinkScore();
    static Score ballLostScore();
    static Score lifeLostScore();
    static Score clearScore();
    static Score gameOverScore();
    static Score buttonScore();
    static Score itemScore(int type);  // the item types 0 to 7
    static Score menuLoopScore();
    static Score playLoopScore();
    // All of the above, each break step and item type once, the two loops last.
    static std::vector<Score> everyScore();

    // A one-shot clip gets 2 ms fades at both ends; every clip peaks at 0.9.
    static std::shared_ptr<const engine::AudioClip> render(const Score& score);
    // The frequency of a MIDI note number: 69 is A4, 440 Hz.
    static double hz(int midiNote);
};
