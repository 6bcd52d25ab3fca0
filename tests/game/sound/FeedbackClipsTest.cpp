// The feedback sounds and the music as clips: short where they answer play, clean, the same on
// every start, and free of clicks at every note's start and at each loop's seam.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "HighBand.h"
#include "game/SoundController/FeedbackSynth.h"

namespace {

using Score = FeedbackSynth::Score;

constexpr long MS = FeedbackSynth::SAMPLE_RATE / 1000;
constexpr double NOISE_FLOOR = 1.0e-5;

TEST(FeedbackClips, EachIsCleanPeaksAtNineTenthsAndIsTheSameOnEveryStart) {
    std::set<std::string> names;
    for (const Score& score : FeedbackSynth::everyScore()) {
        const auto clip = FeedbackSynth::render(score);
        EXPECT_TRUE(names.insert(clip->name).second) << "two sounds named " << clip->name;
        EXPECT_EQ(clip->sampleRate, 44100) << clip->name;
        // Answers are over before the next one comes; the loops are long enough not to tire.
        if (score.loop) {
            EXPECT_GE(clip->lengthSeconds(), 8.0) << clip->name;
            EXPECT_LE(clip->lengthSeconds(), 16.0) << clip->name;
        } else {
            EXPECT_GT(clip->lengthSeconds(), 0.02) << clip->name;
            EXPECT_LE(clip->lengthSeconds(), 1.5) << clip->name;
            EXPECT_LT(std::fabs(clip->samples.front()), 0.01f) << clip->name;
            EXPECT_LT(std::fabs(clip->samples.back()), 0.01f) << clip->name;
        }
        float peak = 0.0f;
        for (float s : clip->samples) {
            ASSERT_TRUE(std::isfinite(s)) << clip->name;
            peak = std::fmax(peak, std::fabs(s));
        }
        EXPECT_NEAR(peak, 0.9f, 1e-4f) << clip->name;
        EXPECT_EQ(FeedbackSynth::render(score)->samples, clip->samples) << clip->name;
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(FeedbackSynth::BREAK_STEPS + 6 + FeedbackSynth::ITEM_TYPES + 2));
}

// The first millisecond of a note above 10 kHz must carry no more than the millisecond after
// it. A sound is the sum of its notes, so each note is rendered alone: what another note does
// at that moment is no click of this one's. Under NOISE_FLOOR (100 dB below full scale) is the
// rounding of float samples, which a low note's start may stir and no ear hears; a step of a
// thousandth of full scale would be seventy times above it.
TEST(FeedbackClips, NoNoteOfAnySoundStartsWithAClick) {
    for (const Score& score : FeedbackSynth::everyScore()) {
        for (const FeedbackSynth::Note& note : score.notes) {
            Score alone = score;
            alone.notes = {note};
            const auto clip = FeedbackSynth::render(alone);
            const long start = std::lround(note.start * FeedbackSynth::SAMPLE_RATE);
            // A one-shot's first four samples have nothing before them to difference with.
            const long from = score.loop ? start : std::max(start, 4L);
            const double first = highBand(clip->samples, from, start + MS);
            const double second = highBand(clip->samples, start + MS, start + 2 * MS);
            EXPECT_LE(first, std::fmax(second, NOISE_FLOOR)) << clip->name << ": the note at " << note.start << " s, "
                                     << note.frequency << " Hz";
        }
    }
}

// The last notes of a loop ring on into its first bars, so playing it round is seamless: the
// millisecond across the seam carries no more above 10 kHz than the loudest millisecond within
// 20 ms either side of it.
TEST(FeedbackClips, EachLoopRunsIntoItsOwnStartWithoutASeam) {
    for (const Score& score : {FeedbackSynth::menuLoopScore(), FeedbackSynth::playLoopScore()}) {
        ASSERT_TRUE(score.loop);
        const auto clip = FeedbackSynth::render(score);
        const long n = static_cast<long>(clip->samples.size());
        const double seam = highBand(clip->samples, n - MS / 2, n + MS / 2);
        double around = 0.0;
        for (long at = n - 20 * MS; at <= n + 19 * MS; at += MS) {
            if (at + MS > n - MS / 2 && at < n + MS / 2) continue;  // the seam's own stretch
            around = std::fmax(around, highBand(clip->samples, at, at + MS));
        }
        EXPECT_LE(seam, around) << clip->name;
        EXPECT_GT(around, 0.0) << clip->name << " is silent at its seam";
    }
}

// A run of breaks climbs: each step is higher than the one before, up an octave and a major
// third in all.
TEST(FeedbackClips, TheBreakStepsRiseAndOutsideTheRangeKeepToItsEnds) {
    double last = 0.0;
    for (int step = 0; step < FeedbackSynth::BREAK_STEPS; ++step) {
        const double pitch = FeedbackSynth::breakScore(step).notes.front().frequency;
        EXPECT_GT(pitch, last) << step;
        last = pitch;
    }
    EXPECT_NEAR(last / FeedbackSynth::breakScore(0).notes.front().frequency, std::pow(2.0, 16.0 / 12.0), 1e-9);
    EXPECT_STREQ(FeedbackSynth::breakScore(-1).name, FeedbackSynth::breakScore(0).name);
    EXPECT_STREQ(FeedbackSynth::breakScore(99).name, FeedbackSynth::breakScore(FeedbackSynth::BREAK_STEPS - 1).name);
}

}  // namespace
