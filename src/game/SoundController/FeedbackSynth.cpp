#include "game/SoundController/FeedbackSynth.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "game/SoundController/ClipShaping.h"

namespace {

using Note = FeedbackSynth::Note;
using Score = FeedbackSynth::Score;
using Timbre = FeedbackSynth::Timbre;

constexpr double TWO_PI = 6.283185307179586;
// Partials above this are left out: above 10 kHz the clips carry nothing but what a click
// would put there, which is how the tests find one.
constexpr double HIGHEST_PARTIAL_HZ = 9000.0;
constexpr double RELEASE_SECONDS = 0.012;

struct Partial {
    double ratio;
    double amplitude;
};

// Up to four partials a timbre; a zero amplitude ends the list.
std::array<Partial, 4> partialsOf(Timbre timbre) {
    switch (timbre) {
        case Timbre::BELL: return {{{1.0, 1.0}, {2.76, 0.3}, {5.4, 0.12}, {0.0, 0.0}}};
        case Timbre::HOLLOW: return {{{1.0, 1.0}, {3.0, 0.3}, {5.0, 0.15}, {7.0, 0.07}}};
        case Timbre::WARM: return {{{1.0, 1.0}, {2.0, 0.45}, {3.0, 0.22}, {4.0, 0.1}}};
        case Timbre::SINE:
        case Timbre::NOISE: break;
    }
    return {{{1.0, 1.0}, {0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}}};
}

// A fixed-seed generator: the noise of a sound must not change from one run to the next.
class Noise {
public:
    double next() {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        return static_cast<double>(m_State) / 2147483648.0 - 1.0;
    }

private:
    uint32_t m_State = 0x6C8E9CF5u;
};

// A sine by rotation: each sample turns a unit vector by the same angle. Brought back to unit
// length now and then, so a long note keeps its level.
class Rotor {
public:
    Rotor() = default;
    Rotor(double angle, double amplitude) : m_StepCos(std::cos(angle)), m_StepSin(std::sin(angle)), m_Amplitude(amplitude) {}
    double next() {
        const double value = m_Amplitude * m_Sin;
        const double c = m_Cos * m_StepCos - m_Sin * m_StepSin;
        m_Sin = m_Sin * m_StepCos + m_Cos * m_StepSin;
        m_Cos = c;
        if (++m_Turns == 4096) {
            const double length = std::sqrt(m_Cos * m_Cos + m_Sin * m_Sin);
            m_Cos /= length;
            m_Sin /= length;
            m_Turns = 0;
        }
        return value;
    }

private:
    double m_Cos = 1.0, m_Sin = 0.0;
    double m_StepCos = 1.0, m_StepSin = 0.0;
    double m_Amplitude = 0.0;
    int m_Turns = 0;
};

// Adds one note into `out`. In a loop the note's end wraps round to the clip's start.
void renderNote(const Note& note, std::vector<float>& out, bool loop, Noise& noise) {
    const double rate = FeedbackSynth::SAMPLE_RATE;
    const size_t size = out.size();
    const size_t first = static_cast<size_t>(std::lround(note.start * rate));
    const size_t count = static_cast<size_t>(note.length * rate);
    const double release = std::fmin(RELEASE_SECONDS, note.length / 3.0);
    const double highest = note.frequency * std::fmax(1.0, note.glide);
    const std::array<Partial, 4> partials = partialsOf(note.timbre);
    double phase = 0.0;  // in cycles of the fundamental
    double low = 0.0, band = 0.0;
    // The decay and the glide are steady ratios from one sample to the next.
    const double decayStep = std::exp(-note.decay / rate);
    const double glideStep = std::pow(note.glide, 1.0 / (note.length * rate));
    double decay = 1.0;
    double frequency = note.frequency;
    // A note that holds its pitch turns each partial by a fixed angle a sample: a rotation, not
    // a sine, per sample.
    const bool steady = note.glide == 1.0;
    std::array<Rotor, 4> rotors{};
    for (size_t k = 0; k < partials.size(); ++k) {
        const Partial& p = partials[k];
        if (p.amplitude != 0.0 && p.ratio * highest <= HIGHEST_PARTIAL_HZ) {
            rotors[k] = Rotor(TWO_PI * p.ratio * note.frequency / rate, p.amplitude);
        }
    }
    for (size_t i = 0; i < count; ++i, decay *= decayStep, frequency *= glideStep) {
        size_t at = first + i;
        if (at >= size) {
            if (!loop) break;
            at %= size;
        }
        const double u = static_cast<double>(i) / rate;
        const double envelope = ClipShaping::rise(u, note.attack) * decay * ClipShaping::rise(note.length - u, release);
        double value = 0.0;
        if (note.timbre == Timbre::NOISE) {
            // A state-variable band-pass, a little wider than an octave.
            const double f = 2.0 * std::sin(TWO_PI * 0.5 * frequency / rate);
            const double high = noise.next() - low - 0.7 * band;
            band += f * high;
            low += f * band;
            value = band;
        } else if (steady) {
            for (size_t k = 0; k < rotors.size(); ++k) value += rotors[k].next();
        } else {
            for (const Partial& p : partials) {
                if (p.amplitude == 0.0) break;
                if (p.ratio * highest > HIGHEST_PARTIAL_HZ) continue;
                value += p.amplitude * std::sin(TWO_PI * p.ratio * phase);
            }
            phase += frequency / rate;
            if (phase > 1.0e6) phase -= std::floor(phase);
        }
        out[at] += static_cast<float>(note.level * envelope * value);
    }
}

Note tone(double start, double length, int midi, Timbre timbre, double decay, float level = 1.0f) {
    Note n;
    n.start = start;
    n.length = length;
    n.frequency = FeedbackSynth::hz(midi);
    n.timbre = timbre;
    n.decay = decay;
    n.level = level;
    return n;
}

Note gliding(Note n, double glide) {
    n.glide = glide;
    return n;
}

Note rising(Note n, double attack) {
    n.attack = attack;
    return n;
}

Note noiseBurst(double start, double length, double centre, double decay, float level) {
    Note n;
    n.start = start;
    n.length = length;
    n.frequency = centre;
    n.decay = decay;
    n.level = level;
    n.timbre = Timbre::NOISE;
    n.attack = 0.003;
    return n;
}

}  // namespace

double FeedbackSynth::hz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

std::shared_ptr<const engine::AudioClip> FeedbackSynth::render(const Score& score) {
    std::vector<float> samples(static_cast<size_t>(score.length * SAMPLE_RATE), 0.0f);
    Noise noise;
    for (const Note& note : score.notes) renderNote(note, samples, score.loop, noise);
    // A loop has no ends: it runs into itself.
    if (!score.loop) ClipShaping::fadeEnds(samples, 0.002, SAMPLE_RATE);
    ClipShaping::normalise(samples, 0.9f);
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = score.name;
    clip->sampleRate = SAMPLE_RATE;
    clip->samples = std::move(samples);
    return clip;
}

std::vector<FeedbackSynth::Score> FeedbackSynth::everyScore() {
    std::vector<Score> scores;
    for (int step = 0; step < BREAK_STEPS; ++step) scores.push_back(breakScore(step));
    for (Score (*make)() : {clinkScore, ballLostScore, lifeLostScore, clearScore, gameOverScore, buttonScore}) {
        scores.push_back(make());
    }
    for (int type = 0; type < ITEM_TYPES; ++type) scores.push_back(itemScore(type));
    scores.push_back(menuLoopScore());
    scores.push_back(playLoopScore());
    return scores;
}

// ---------------------------------------------------------------------------------------------
// Answers to play

// A round pop with a breath of grit, a step higher for each break of a run.
FeedbackSynth::Score FeedbackSynth::breakScore(int step) {
    static constexpr int SCALE[BREAK_STEPS] = {72, 74, 76, 79, 81, 84, 86, 88};  // C5 D5 E5 G5 A5 C6 D6 E6
    static const char* const NAMES[BREAK_STEPS] = {"break_0", "break_1", "break_2", "break_3",
                                                   "break_4", "break_5", "break_6", "break_7"};
    const int s = step < 0 ? 0 : step >= BREAK_STEPS ? BREAK_STEPS - 1 : step;
    const int midi = SCALE[s];
    return {NAMES[s],
            0.12,
            false,
            {rising(tone(0.0, 0.11, midi, Timbre::HOLLOW, 30.0), 0.003),
             rising(tone(0.0, 0.08, midi + 12, Timbre::SINE, 55.0, 0.35f), 0.003),
             noiseBurst(0.0, 0.03, 2500.0, 90.0, 0.25f)}};
}

// Metal on metal: two bell partials a fifth apart, gone in a moment.
FeedbackSynth::Score FeedbackSynth::clinkScore() {
    return {"clink", 0.16, false,
            {rising(tone(0.0, 0.16, 96, Timbre::BELL, 28.0), 0.002),
             rising(tone(0.0, 0.12, 103, Timbre::BELL, 45.0, 0.5f), 0.002)}};
}

// A falling bloop: the ball drops out of the field.
FeedbackSynth::Score FeedbackSynth::ballLostScore() {
    return {"ball_lost", 0.24, false,
            {gliding(tone(0.0, 0.24, 76, Timbre::SINE, 5.0), 0.5),
             gliding(tone(0.0, 0.24, 76, Timbre::WARM, 7.0, 0.3f), 0.5)}};
}

// Two notes down, the second sagging: a life is gone.
FeedbackSynth::Score FeedbackSynth::lifeLostScore() {
    return {"life_lost", 0.56, false,
            {tone(0.0, 0.17, 67, Timbre::HOLLOW, 6.0),
             gliding(tone(0.15, 0.4, 62, Timbre::HOLLOW, 4.0), 0.94),
             gliding(tone(0.15, 0.4, 50, Timbre::WARM, 4.0, 0.5f), 0.94)}};
}

// A short rising jingle: C, E, G, and the C above with its third.
FeedbackSynth::Score FeedbackSynth::clearScore() {
    Score score{"stage_clear", 0.85, false, {}};
    const int arpeggio[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) {
        const double at = 0.09 * i;
        score.notes.push_back(tone(at, 0.3, arpeggio[i], Timbre::BELL, 9.0));
        score.notes.push_back(tone(at, 0.3, arpeggio[i], Timbre::HOLLOW, 9.0, 0.4f));
    }
    score.notes.push_back(tone(0.27, 0.56, 84, Timbre::BELL, 5.0));
    score.notes.push_back(tone(0.27, 0.56, 84, Timbre::HOLLOW, 5.0, 0.4f));
    score.notes.push_back(tone(0.27, 0.56, 88, Timbre::BELL, 5.0, 0.5f));
    return score;
}

// A falling sting: G, E flat, C, and a low B that sags under a C below.
FeedbackSynth::Score FeedbackSynth::gameOverScore() {
    return {"game_over", 1.3, false,
            {tone(0.0, 0.2, 67, Timbre::HOLLOW, 4.0), tone(0.17, 0.2, 63, Timbre::HOLLOW, 4.0),
             tone(0.34, 0.2, 60, Timbre::HOLLOW, 4.0), gliding(tone(0.51, 0.75, 59, Timbre::HOLLOW, 3.0), 0.9),
             tone(0.51, 0.75, 48, Timbre::WARM, 3.0, 0.6f)}};
}

// A soft tick under the finger.
FeedbackSynth::Score FeedbackSynth::buttonScore() {
    return {"button", 0.045, false,
            {rising(tone(0.0, 0.04, 88, Timbre::SINE, 80.0), 0.002),
             rising(tone(0.0, 0.03, 100, Timbre::SINE, 140.0, 0.3f), 0.002)}};
}

// Each item its own motif, below the chime that every catch rings.
FeedbackSynth::Score FeedbackSynth::itemScore(int type) {
    switch (type) {
        case 0:  // speed: a quick upward sweep
            return {"item_speed", 0.18, false, {gliding(tone(0.0, 0.17, 69, Timbre::HOLLOW, 6.0), 2.0)}};
        case 1:  // multi-ball: three quick notes
            return {"item_multi_ball", 0.24, false,
                    {tone(0.0, 0.12, 72, Timbre::BELL, 18.0), tone(0.05, 0.12, 76, Timbre::BELL, 18.0),
                     tone(0.1, 0.12, 79, Timbre::BELL, 18.0)}};
        case 2:  // wide racket: an open fifth that widens
            return {"item_wide_racket", 0.26, false,
                    {gliding(tone(0.0, 0.25, 67, Timbre::WARM, 6.0), 1.06),
                     gliding(tone(0.0, 0.25, 74, Timbre::WARM, 6.0, 0.7f), 1.06)}};
        case 3:  // magnet: a wobble
            return {"item_magnet", 0.22, false,
                    {tone(0.0, 0.08, 69, Timbre::WARM, 10.0), tone(0.06, 0.08, 70, Timbre::WARM, 10.0),
                     tone(0.12, 0.08, 69, Timbre::WARM, 10.0)}};
        case 4:  // missile: two falling zaps
            return {"item_missile", 0.2, false,
                    {gliding(tone(0.0, 0.09, 81, Timbre::HOLLOW, 10.0), 0.5),
                     gliding(tone(0.09, 0.09, 81, Timbre::HOLLOW, 10.0), 0.5)}};
        case 5:  // life: an octave leap
            return {"item_life", 0.36, false,
                    {tone(0.0, 0.15, 72, Timbre::BELL, 10.0), tone(0.1, 0.25, 84, Timbre::BELL, 8.0)}};
        case 6:  // split ball: one note, then two an octave apart
            return {"item_split_ball", 0.3, false,
                    {tone(0.0, 0.12, 76, Timbre::BELL, 12.0), tone(0.08, 0.2, 71, Timbre::BELL, 10.0),
                     tone(0.08, 0.2, 83, Timbre::BELL, 10.0, 0.7f)}};
        default:  // go-through ball: a long sweep up through two octaves
            return {"item_go_through", 0.32, false,
                    {gliding(tone(0.0, 0.3, 64, Timbre::SINE, 4.0), 4.0),
                     gliding(tone(0.0, 0.3, 64, Timbre::WARM, 4.0, 0.3f), 4.0)}};
    }
}

// ---------------------------------------------------------------------------------------------
// Music

// The menus: four slow bars of C major seventh, A minor seventh, F major seventh and G sixth,
// a pad under a bell arpeggio and a soft bass.
FeedbackSynth::Score FeedbackSynth::menuLoopScore() {
    constexpr double BAR = 2.4;
    static constexpr int CHORDS[4][4] = {{60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 64}};
    static constexpr int ROOTS[4] = {48, 45, 41, 43};
    static constexpr int ARPEGGIO[8] = {0, 1, 2, 3, 2, 1, 2, 3};
    Score score{"music_menu", 4 * BAR, true, {}};
    for (int bar = 0; bar < 4; ++bar) {
        const double at = bar * BAR;
        for (int k = 1; k < 4; ++k) score.notes.push_back(rising(tone(at, BAR + 0.3, CHORDS[bar][k], Timbre::WARM, 0.3, 0.16f), 0.25));
        for (int beat = 0; beat < 2; ++beat) {
            score.notes.push_back(rising(tone(at + 1.2 * beat, 1.1, ROOTS[bar], Timbre::SINE, 1.2, 0.35f), 0.01));
            score.notes.push_back(rising(tone(at + 1.2 * beat, 1.1, ROOTS[bar], Timbre::WARM, 1.8, 0.12f), 0.01));
        }
        for (int i = 0; i < 8; ++i) {
            score.notes.push_back(tone(at + 0.3 * i, 0.5, CHORDS[bar][ARPEGGIO[i]] + 12, Timbre::BELL, 7.0, 0.22f));
        }
    }
    return score;
}

// Play: four quicker bars of A minor, F, C and G, with a bass in eighths, a kick on the beat,
// a shaker between and a hollow arpeggio above.
FeedbackSynth::Score FeedbackSynth::playLoopScore() {
    constexpr double BAR = 2.0;
    constexpr double EIGHTH = BAR / 8.0;
    static constexpr int CHORDS[4][3] = {{69, 72, 76}, {65, 69, 72}, {67, 72, 76}, {67, 71, 74}};
    static constexpr int ROOTS[4] = {45, 41, 48, 43};
    static constexpr int ARPEGGIO[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    Score score{"music_play", 4 * BAR, true, {}};
    for (int bar = 0; bar < 4; ++bar) {
        for (int i = 0; i < 8; ++i) {
            const double at = bar * BAR + EIGHTH * i;
            score.notes.push_back(tone(at, 0.2, ROOTS[bar] + (i % 2 == 1 ? 12 : 0), Timbre::HOLLOW, 9.0, 0.3f));
            score.notes.push_back(tone(at, 0.2, CHORDS[bar][ARPEGGIO[i]], Timbre::HOLLOW, 12.0, 0.14f));
            if (i % 2 == 0) {
                Note kick = rising(gliding(tone(at, 0.22, 0, Timbre::SINE, 14.0, 0.6f), 0.35), 0.002);
                kick.frequency = 120.0;
                score.notes.push_back(kick);
            } else {
                score.notes.push_back(noiseBurst(at, 0.06, 5500.0, 55.0, 0.12f));
            }
        }
    }
    return score;
}
