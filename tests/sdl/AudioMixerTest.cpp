/*
 * Drives the mixer by hand: clips are built in memory, started as voices and mixed block by block
 * into a buffer whose samples are compared with sums worked out beforehand. A voice is known by
 * the address of its source, here a local int whose value plays no part; starting, changing the
 * volume and stopping all go by that address. Each mix moves the voices on, so a later block
 * continues where the last one ended, and the order of the calls is part of each test.
 */
#include "engine/sdl/AudioMixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioMixer;

// With all samples equal, the expected output is value times volume wherever the voice stands in
// the clip.
AudioClip constantClip(float value, size_t length, int rate = 44100) {
    AudioClip clip;
    clip.name = "test";
    clip.sampleRate = rate;
    clip.samples.assign(length, value);
    return clip;
}

std::vector<float> mix(AudioMixer& mixer, size_t frames, int channels) {
    // The -7 lies far outside the range of a mix, so a sample that was left unwritten fails the
    // comparisons.
    std::vector<float> out(frames * static_cast<size_t>(channels), -7.0f);
    mixer.mix(out.data(), frames, channels);
    return out;
}

TEST(AudioMixer, TwoVoicesAddUpOnEveryChannel) {
    AudioMixer mixer;
    const AudioClip a = constantClip(0.2f, 100);
    const AudioClip b = constantClip(0.6f, 100);
    int sourceA = 0;
    int sourceB = 0;
    mixer.start(a, 0.5f, &sourceA);
    mixer.start(b, 0.5f, &sourceB);
    // 0.2 * 0.5 + 0.6 * 0.5 = 0.4, quiet enough to pass the soft clipping unchanged.
    for (float s : mix(mixer, 50, 2)) EXPECT_FLOAT_EQ(s, 0.4f);
    EXPECT_EQ(mixer.activeVoices(), 2);
}

TEST(AudioMixer, PlayingTheSameSourceAgainRestartsItsVoice) {
    AudioMixer mixer;
    AudioClip ramp;
    // Sample i holds i / 2000, so an output sample tells the position in the clip it came from.
    for (int i = 0; i < 1000; ++i) ramp.samples.push_back(static_cast<float>(i) / 2000.0f);
    int source = 0;
    mixer.start(ramp, 1.0f, &source);
    mix(mixer, 100, 1);
    mixer.start(ramp, 1.0f, &source);
    EXPECT_EQ(mixer.activeVoices(), 1);
    // A voice that simply went on would give 100 / 2000 = 0.05 in the first frame; a restarted one
    // gives 0.
    const std::vector<float> out = mix(mixer, 3, 1);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[2], 2.0f / 2000.0f);
}

TEST(AudioMixer, VoiceEndsWithItsClip) {
    AudioMixer mixer;
    const AudioClip clip = constantClip(0.5f, 30);
    int source = 0;
    mixer.start(clip, 1.0f, &source);
    const std::vector<float> out = mix(mixer, 64, 1);
    for (size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], i < 30 ? 0.5f : 0.0f) << "frame " << i;
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(AudioMixer, ClipAtHalfTheRateLastsTwiceAsLong) {
    // Ten samples at half the mixer's rate advance half a sample per frame and so fill 20 frames.
    AudioMixer mixer(44100);
    const AudioClip clip = constantClip(0.5f, 10, 22050);
    int source = 0;
    mixer.start(clip, 1.0f, &source);
    const std::vector<float> out = mix(mixer, 30, 1);
    for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i] > 0.0f, i < 20) << "frame " << i;
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(AudioMixer, WithEveryVoiceBusyTheOldestGivesWay) {
    AudioMixer mixer;
    const AudioClip clip = constantClip(1.0f, 1000);
    // One source more than there are voices, each with its own address, since a repeated address
    // would restart a voice and not ask for a new one.
    int sources[AudioMixer::VOICE_COUNT + 1] = {};
    float sum = 0.0f;
    for (int i = 0; i < AudioMixer::VOICE_COUNT; ++i) {
        // The volumes differ, 0.001, 0.002 and so on, so the sum shows which voice was dropped.
        const float volume = 0.001f * static_cast<float>(i + 1);
        mixer.start(clip, volume, &sources[i]);
        sum += volume;
    }
    mixer.start(clip, 0.2f, &sources[AudioMixer::VOICE_COUNT]);
    EXPECT_EQ(mixer.activeVoices(), AudioMixer::VOICE_COUNT);
    // All of them, less the oldest 0.001, plus the newcomer's 0.2 (below the clipping knee).
    EXPECT_NEAR(mix(mixer, 1, 1)[0], sum - 0.001f + 0.2f, 1e-5f);
}

TEST(AudioMixer, LoudMixesStayWithinFullScale) {
    AudioMixer mixer;
    const AudioClip clip = constantClip(0.9f, 100);
    int sources[AudioMixer::VOICE_COUNT] = {};
    for (int& s : sources) mixer.start(clip, 1.0f, &s);
    for (float s : mix(mixer, 10, 2)) {
        EXPECT_LE(s, 1.0f);
        // Staying above the knee shows that a loud mix is bent near the top and not simply turned
        // down.
        EXPECT_GT(s, AudioMixer::CLIP_KNEE);
    }
}

TEST(AudioMixer, SoftClipPassesQuietSamplesAndBendsLoudOnes) {
    struct Case {
        float in;
        float low;
        float high;
    };
    // Equal bounds demand that the sample passes unchanged; a gap between them leaves the shape of
    // the curve free, as for 0.9, which may come out anywhere from 0.85 to 0.9.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f},     {0.5f, 0.5f, 0.5f},   {-0.8f, -0.8f, -0.8f}, {0.9f, 0.85f, 0.9f},
        {-1.5f, -1.0f, -0.95f}, {2.0f, 0.98f, 1.0f},  {1e6f, 0.99f, 1.0f},
    };
    for (const Case& c : cases) {
        const float out = AudioMixer::softClip(c.in);
        EXPECT_GE(out, c.low) << c.in;
        EXPECT_LE(out, c.high) << c.in;
    }
    // The curve must not fall anywhere, the knee included, or a louder mix would come out quieter.
    for (float x = 0.0f; x < 3.0f; x += 0.01f) EXPECT_LE(AudioMixer::softClip(x), AudioMixer::softClip(x + 0.01f));
}


// Music: a loop rises from silence, goes round its seam without a gap, follows a new volume
// without a step and is never the voice that gives way.
TEST(AudioMixer, ALoopRisesGoesRoundFollowsItsVolumeSmoothlyAndStopsOnlyWhenTold) {
    AudioMixer mixer(44100);
    AudioClip ramp;
    ramp.sampleRate = 44100;
    for (int i = 0; i < 100; ++i) ramp.samples.push_back(0.5f);
    int music = 0;
    mixer.start(ramp, 0.8f, &music, true);
    const float slewPerFrame = AudioMixer::VOLUME_SLEW_PER_SECOND / 44100.0f;
    // 4000 frames take the 100-sample loop round 40 times, so its seam is crossed while the volume
    // rises and after.
    const std::vector<float> rise = mix(mixer, 4000, 1);
    EXPECT_NEAR(rise[0], 0.5f * slewPerFrame, 1e-6f) << "starts from silence";
    for (size_t i = 1; i < rise.size(); ++i) {
        EXPECT_LE(rise[i] - rise[i - 1], 0.5f * slewPerFrame + 1e-6f) << "frame " << i;
        EXPECT_GT(rise[i], 0.0f) << "no gap at the seam, frame " << i;
    }
    // 0.5 * 0.8 = 0.4 has to be reached in 4000 frames, about 0.09 seconds, which needs a slew of
    // roughly 8.8 a second or more.
    EXPECT_NEAR(rise.back(), 0.4f, 1e-6f);
    mixer.setVolume(&music, 0.0f);
    const std::vector<float> fall = mix(mixer, 4000, 1);
    for (size_t i = 1; i < fall.size(); ++i) EXPECT_LE(fall[i - 1] - fall[i], 0.5f * slewPerFrame + 1e-6f);
    EXPECT_EQ(fall.back(), 0.0f);
    EXPECT_EQ(mixer.activeVoices(), 1) << "silent is not stopped";

    // The effects are silent, so whatever is heard below is the music, and long enough not to end
    // before the voices are counted.
    const AudioClip effect = constantClip(0.0f, 100000);
    int effects[AudioMixer::VOICE_COUNT] = {};
    for (int& e : effects) mixer.start(effect, 1.0f, &e);
    EXPECT_EQ(mixer.activeVoices(), AudioMixer::VOICE_COUNT);
    mixer.setVolume(&music, 0.8f);
    EXPECT_GT(mix(mixer, 10, 1).back(), 0.0f) << "a newer effect took the oldest effect's voice, not the music's";
    mixer.stop(&music);
    // Exactly zero in the very next frame: stopping does not fade out as a volume change does.
    EXPECT_EQ(mix(mixer, 1, 1)[0], 0.0f);
    EXPECT_EQ(mixer.activeVoices(), AudioMixer::VOICE_COUNT - 1);
}

}  // namespace
