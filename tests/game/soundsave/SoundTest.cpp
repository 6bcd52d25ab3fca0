/*
 * The first half plays sounds through the controller of a running game and watches two groups of
 * five sources, the played and dropped counters and the log. A request passes the sound switch,
 * then the clip and volume lookup, then a search for an idle source in its group, and the tests
 * pin what each stage does when it says no. The second half calls the synthesizer functions
 * directly, without a game, and measures the samples they return.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GameRun.h"
#include "game/SoundController/SoundController.h"
#include "game/SoundController/SoundFile.h"
#include "game/SoundController/SoundSynth.h"

namespace {

// Starts a game with default settings for each test and gives access to its sound controller and
// sound table. The log is emptied last, so messages from the start are not counted.
class Sound : public testing::Test {
protected:
    Sound() : game(folder.path()), sound(*SoundController::instance()), table(*SoundFile::instance()) {
        game.engine.log().clear();
    }

    // Counts the busy sources of a group by adding up the flags as 0 or 1. The size is a template
    // parameter so that the array type of either group fits.
    template <size_t N>
    static int playing(const std::array<engine::AudioSource*, N>& group) {
        int n = 0;
        for (const engine::AudioSource* source : group) n += source->isPlaying();
        return n;
    }
    int ch0() const { return playing(sound.m_AudioSource_Ch0); }
    int ch1() const { return playing(sound.m_AudioSource_Ch1); }
    int dropLines() { return game.countLog("no empty audio src"); }
    // No frame passes between the repeats, so the clock stands still and earlier sounds keep their
    // sources busy. Five repeats therefore fill a group.
    void play(SoundType type, int times = 1) {
        for (int i = 0; i < times; ++i) sound.playSound(type);
    }

    // The order of these members matters, as they are built from the top down: the folder exists
    // before the game takes its path, and the references are bound once the game runs. Destruction
    // goes the other way, so the game ends before its folder.
    TempFolder folder;
    GameRun game;
    SoundController& sound;
    SoundFile& table;
};

TEST_F(Sound, TheSavedFlagSwitchesSoundOnAndAnyValueButZeroPlays) {
    EXPECT_EQ(sound.soundFlag(), 1) << "first start: sound on";
    sound.setSoundFlag(2);
    play(SoundType::GET_ITEM);
    EXPECT_EQ(ch0(), 1);
    EXPECT_EQ(sound.m_PlayedCount[1], 1);
}

// Pins the order of the checks: the switch comes before the search for a source. With the search
// first, a silent game would still log and count drops whenever a group is full.
TEST_F(Sound, SoundOffPlaysNothingAndDoesNotLookForASource) {
    play(SoundType::BALL_COLLISION, 5);  // the collision group is now full
    sound.setSoundFlag(0);
    game.engine.log().clear();
    for (SoundType type : {SoundType::BALL_COLLISION, SoundType::GET_ITEM, SoundType::SHOOT_MISSILE}) play(type);
    EXPECT_EQ(dropLines(), 0) << "a search of the full group would have been logged";
    EXPECT_EQ(sound.m_DroppedCount, 0);
    EXPECT_EQ(ch0(), 0);
    // These five come from before the switch was turned off; the counter is not reset by it.
    EXPECT_EQ(sound.m_PlayedCount[0], 5);
    EXPECT_EQ(sound.m_PlayedCount[1] + sound.m_PlayedCount[2], 0);
}

TEST_F(Sound, ASixthCollisionWhileFivePlayIsDroppedWithOneLogLine) {
    play(SoundType::BALL_COLLISION, 5);
    EXPECT_EQ(ch1(), 5);
    EXPECT_EQ(dropLines(), 0);
    play(SoundType::BALL_COLLISION);
    EXPECT_EQ(dropLines(), 1);
    EXPECT_EQ(sound.m_PlayedCount[0], 5);
    EXPECT_EQ(sound.m_DroppedCount, 1);
    EXPECT_EQ(ch0(), 0) << "collisions never borrow from the item group";
}

// Item and missile sounds share one group, so 3 + 2 fill it and the next missile shot is dropped,
// although five collision sources stand idle. The counter for missiles stays at 2.
TEST_F(Sound, AMissileShotWhileFiveItemOrMissileSoundsPlayIsDroppedEvenIfCollisionsAreIdle) {
    play(SoundType::GET_ITEM, 3);
    play(SoundType::SHOOT_MISSILE, 2);
    EXPECT_EQ(ch0(), 5);
    play(SoundType::SHOOT_MISSILE);
    EXPECT_EQ(dropLines(), 1);
    EXPECT_EQ(sound.m_PlayedCount[2], 2);
    EXPECT_EQ(sound.m_DroppedCount, 1);
    EXPECT_EQ(ch1(), 0);
}

TEST_F(Sound, ASourceIsBusyUntilItsClipHasEndedByTheRealClock) {
    play(SoundType::BALL_COLLISION, 5);
    const double clickLength = sound.m_AudioSource_Ch1[0]->clip->lengthSeconds();
    // The clock advances 1/60 s a frame; the click lasts a few frames.
    const int frames = static_cast<int>(std::ceil(clickLength * 60.0)) + 1;
    // Stops just short of the end of the clip, then steps past it. For a clip of 0.04 s, frames is
    // ceil(2.4) + 1 = 4: two steps reach 0.033 s and the sounds still play, three more reach 0.083
    // s and they are over.
    for (int i = 0; i + 2 < frames; ++i) game.engine.step();
    EXPECT_EQ(ch1(), 5);
    for (int i = 0; i < 3; ++i) game.engine.step();
    EXPECT_EQ(ch1(), 0);
    play(SoundType::BALL_COLLISION);
    EXPECT_TRUE(sound.m_AudioSource_Ch1[0]->isPlaying()) << "the first idle source is taken";
    EXPECT_EQ(sound.m_PlayedCount[0], 6);
    EXPECT_EQ(dropLines(), 0);
}

// Covers one below the range, one just past its end and one far outside. The group lookup answers
// 0 for them, a real group, so it is the null clip that keeps them silent. They count neither as
// played nor as dropped.
TEST_F(Sound, ATypeOutsideTheTablesPlaysNothing) {
    for (int type : {-1, 3, 1000}) {
        EXPECT_EQ(table.getAudioClip(type), nullptr) << type;
        EXPECT_EQ(table.getVolume(type), 1.0f) << type;
        EXPECT_EQ(table.getAudioSourceChNum(type), 0) << type;
        play(static_cast<SoundType>(type));
    }
    EXPECT_EQ(ch0() + ch1(), 0);
    EXPECT_EQ(dropLines(), 0);
    EXPECT_EQ(sound.m_DroppedCount, 0);
    for (long long n : sound.m_PlayedCount) EXPECT_EQ(n, 0);
}

TEST_F(Sound, AMissingClipOrATooQuietVolumeLeavesTheSourceIdle) {
    // Two separate reasons for silence: the item sound loses its clip, the missile sound keeps its
    // clip but falls just under the volume limit.
    table.u_AudioClip[1] = nullptr;
    table.m_Volume[2] = 0.0009f;
    play(SoundType::GET_ITEM);
    play(SoundType::SHOOT_MISSILE);
    EXPECT_EQ(ch0(), 0);
    EXPECT_EQ(sound.m_PlayedCount[1] + sound.m_PlayedCount[2], 0);
    // Exactly 0.001 is loud enough, so the limit itself belongs to the audible side.
    table.m_Volume[2] = 0.001f;
    play(SoundType::SHOOT_MISSILE);
    EXPECT_EQ(ch0(), 1);
}

TEST_F(Sound, EachTypePlaysItsOwnClipAtItsVolumeInItsGroup) {
    struct Case {
        SoundType type;
        float volume;
        int group;
    };
    for (const Case& c : {Case{SoundType::BALL_COLLISION, 0.2f, 1}, Case{SoundType::GET_ITEM, 0.1f, 0},
                          Case{SoundType::SHOOT_MISSILE, 0.05f, 0}}) {
        const int type = static_cast<int>(c.type);
        const int before0 = ch0(), before1 = ch1();
        play(c.type);
        EXPECT_EQ(ch0() - before0, c.group == 0 ? 1 : 0) << type;
        EXPECT_EQ(ch1() - before1, c.group == 1 ? 1 : 0) << type;
        auto& group = c.group == 0 ? sound.m_AudioSource_Ch0 : sound.m_AudioSource_Ch1;
        // The first idle source is taken, so the count from before the call is the index of the
        // source just used. The missile shot comes after the item sound in the same group and is
        // found at index 1.
        const engine::AudioSource* source = group[static_cast<size_t>(c.group == 0 ? before0 : before1)];
        EXPECT_EQ(source->clip, table.u_AudioClip[static_cast<size_t>(type)]) << type;
        EXPECT_EQ(source->volume, c.volume) << type;
    }
}

TEST(SoundSynthesis, TheThreeEffectsAreShortCleanAndTheSameOnEveryStart) {
    using Maker = std::shared_ptr<const engine::AudioClip> (*)();
    const Maker makers[] = {SoundSynth::makeBallClick, SoundSynth::makeItemChime, SoundSynth::makeMissileWhoosh};
    std::vector<std::vector<float>> seen;
    // Two calls of a maker must give identical samples, so noise in an effect has to be
    // repeatable. The peak bounds keep a clip within full scale yet loud enough to use most of it.
    for (Maker make : makers) {
        const std::shared_ptr<const engine::AudioClip> clip = make();
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->sampleRate, 44100) << clip->name;
        EXPECT_GT(clip->lengthSeconds(), 0.02) << clip->name;
        EXPECT_LT(clip->lengthSeconds(), 0.5) << clip->name;
        float peak = 0.0f;
        for (float s : clip->samples) {
            ASSERT_TRUE(std::isfinite(s)) << clip->name;
            peak = std::fmax(peak, std::fabs(s));
        }
        EXPECT_LE(peak, 1.0f) << clip->name;
        EXPECT_GT(peak, 0.5f) << clip->name;
        // Starting or stopping away from zero would add a pop of its own.
        EXPECT_LT(std::fabs(clip->samples.front()), 0.01f) << clip->name;
        EXPECT_LT(std::fabs(clip->samples.back()), 0.01f) << clip->name;
        EXPECT_EQ(make()->samples, clip->samples) << clip->name;
        // Compares with the makers already done, which is enough to cover each pair once and
        // catches two entries that return the same effect.
        for (const std::vector<float>& other : seen) EXPECT_NE(other, clip->samples) << clip->name;
        seen.push_back(clip->samples);
    }
}

// A note that starts at full strength turns sharply, and the ear hears the turn as a click
// across the whole band. Above 10 kHz, where none of the effects has a tone, the first
// millisecond of a note must carry no more than the millisecond after it.
TEST(SoundSynthesis, NoNoteStartsWithAClick) {
    using Maker = std::shared_ptr<const engine::AudioClip> (*)();
    struct Note {
        Maker make;
        double start;  // seconds into the clip
    };
    const Note notes[] = {
        {SoundSynth::makeBallClick, 0.0},
        {SoundSynth::makeItemChime, 0.0},
        {SoundSynth::makeItemChime, 0.07},  // the second bell note, over the first one's ring
        {SoundSynth::makeMissileWhoosh, 0.0},
    };
    for (const Note& note : notes) {
        const std::shared_ptr<const engine::AudioClip> clip = note.make();
        const std::vector<float>& x = clip->samples;
        // The fourth difference keeps what is above about 10 kHz and drops the tones below.
        auto high = [&](double from, double to) {
            // The formula reaches four samples back, so the window begins four samples late. That
            // avoids reading before the clip at start 0 and keeps the samples of the first window
            // out of the second. At 44100 Hz the windows from 0 are samples 4 to 43 and 48 to 87.
            const size_t a = static_cast<size_t>(from * clip->sampleRate) + 4;
            const size_t b = static_cast<size_t>(to * clip->sampleRate);
            double energy = 0.0;
            for (size_t n = a; n < b; ++n) {
                // The weights 1, -4, 6, -4, 1 cancel on a constant or a straight line, while
                // samples that alternate between 1 and -1 come out as 16.
                const double d = x[n] - 4.0 * x[n - 1] + 6.0 * x[n - 2] - 4.0 * x[n - 3] + x[n - 4];
                energy += d * d;
            }
            // Dividing by the number of samples makes windows comparable even if rounding gives
            // them different lengths.
            return std::sqrt(energy / static_cast<double>(b - a));
        };
        const double first = high(note.start, note.start + 0.001);
        const double second = high(note.start + 0.001, note.start + 0.002);
        EXPECT_LE(first, second) << clip->name << " at " << note.start << " s";
    }
}

}  // namespace
