#include "game/SoundController/SoundSynth.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "game/SoundController/ClipShaping.h"

namespace {

constexpr double TWO_PI = 6.283185307179586;
// Long enough to take the click out of a note's start, short enough to keep a bell's strike.
constexpr double NOTE_ATTACK_SECONDS = 0.004;

std::vector<float> silence(double seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * SoundSynth::SAMPLE_RATE), 0.0f);
}

// A fixed-seed generator: the noise of an effect must not change from one run to the next.
class Noise {
public:
    float next() {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        return static_cast<float>(m_State) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t m_State = 0x9E3779B9u;
};

std::shared_ptr<const engine::AudioClip> finish(const char* name, std::vector<float> samples) {
    ClipShaping::fadeEnds(samples, 0.002, SoundSynth::SAMPLE_RATE);
    ClipShaping::normalise(samples, 0.9f);
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = SoundSynth::SAMPLE_RATE;
    clip->samples = std::move(samples);
    return clip;
}

}  // namespace

std::shared_ptr<const engine::AudioClip> SoundSynth::makeBallClick() {
    std::vector<float> s = silence(0.045);
    Noise noise;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // A woody body tone that dies within a few tens of milliseconds, and a breath of
        // noise in the first two for the attack.
        const double body = std::sin(TWO_PI * 1850.0 * t) * std::exp(-t * 110.0) +
                            0.4 * std::sin(TWO_PI * 3700.0 * t) * std::exp(-t * 220.0);
        const double attack = noise.next() * std::exp(-t * 1500.0);
        s[i] = static_cast<float>(body + 0.6 * attack);
    }
    return finish("ball_click", std::move(s));
}

std::shared_ptr<const engine::AudioClip> SoundSynth::makeItemChime() {
    std::vector<float> s = silence(0.32);
    struct Note {
        double start, frequency;
    };
    const Note notes[] = {{0.0, 1318.5}, {0.07, 1760.0}};
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        double v = 0.0;
        for (const Note& note : notes) {
            const double u = t - note.start;
            if (u < 0.0) continue;
            // A slightly inharmonic overtone is what makes a sine sound like a small bell. The
            // second note starts over the first one's ring, where no fade of the clip's ends
            // helps: it rises on its own.
            const double env = ClipShaping::rise(u, NOTE_ATTACK_SECONDS) * std::exp(-u * 14.0);
            v += env * (std::sin(TWO_PI * note.frequency * u) + 0.3 * std::sin(TWO_PI * note.frequency * 2.76 * u));
        }
        s[i] = static_cast<float>(v);
    }
    return finish("item_chime", std::move(s));
}

std::shared_ptr<const engine::AudioClip> SoundSynth::makeMissileWhoosh() {
    std::vector<float> s = silence(0.28);
    Noise noise;
    // A state-variable band-pass whose centre falls from 3.2 kHz to 500 Hz.
    double low = 0.0, band = 0.0;
    const double q = 0.35;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double progress = t / 0.28;
        const double centre = 3200.0 * std::pow(500.0 / 3200.0, progress);
        const double f = 2.0 * std::sin(TWO_PI * 0.5 * centre / SAMPLE_RATE);
        const double high = noise.next() - low - q * band;
        band += f * high;
        low += f * band;
        // Quick swell, long tail: the sound of something rushing away.
        const double env = std::fmin(1.0, t / 0.025) * std::exp(-t * 9.0);
        s[i] = static_cast<float>(band * env);
    }
    return finish("missile_whoosh", std::move(s));
}
