#pragma once

#include <memory>

#include "engine/Audio.h"

// The game's three effects, made from oscillators and noise at start-up so that no sound
// asset has to ship with the game. Each call builds a fresh clip; the same call always gives
// the same samples.
class SoundSynth {
public:
    static constexpr int SAMPLE_RATE = 44100;

    // A short dry tick, heard for every contact of every ball: it has to stay pleasant when
    // five of them overlap.
    static std::shared_ptr<const engine::AudioClip> makeBallClick();
    // Two bell-like notes a fourth apart, rising: the reward for catching an item.
    static std::shared_ptr<const engine::AudioClip> makeItemChime();
    // Noise through a resonant filter swept downwards: a pair of missiles leaving the racket.
    static std::shared_ptr<const engine::AudioClip> makeMissileWhoosh();
};
