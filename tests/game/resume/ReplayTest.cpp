// Replays: a recorded attempt played back from its file ends in the recorded state, and a file
// that is not a whole replay of this version is a clear error, never a crash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "DrivenRun.h"
#include "engine/Fnv1a.h"
#include "sim/PlayStateHash.h"
#include "sim/Replay.h"
#include "sim/ReplayPlayer.h"
#include "sim/ReplayRecorder.h"

namespace {

using State = GC::GameState;

// Records the first attempt of a bot run; the run ends the attempt by leaving for the menu
// or by pausing and quitting. Only input is recorded, so the ending presses its buttons.
Replay recordAttempt(const DrivenCase& c, long frames, const std::string& ending, const std::string& setup = "") {
    Replay recorded;
    DrivenRun run;
    EXPECT_TRUE(setup.empty() || run.script(setup)) << run.error();
    run.host().engine().setInputHook(nullptr);
    int attempts = 0;
    ReplayRecorder recorder(run.host().engine(), [&](const Replay& r) {
        if (attempts++ == 0) recorded = r;
    });
    EXPECT_TRUE(run.begin(c)) << run.error();
    for (long f = 0; f < frames; ++f) run.frame(c);
    EXPECT_TRUE(run.script(ending)) << run.error();
    run.script("frames 2");
    recorder.finish();
    EXPECT_EQ(attempts, 1);
    return recorded;
}

uint64_t play(const Replay& replay, std::string& error) {
    HeadlessScenarioHost host;
    host.setEditor(replay.editor);
    host.engine().screen() = replay.screen;
    std::ostringstream out, err;
    ScenarioRunner runner(host, out, err);
    runner.runLine("start", 0);
    ReplayPlayer player(host.engine(), replay);
    error = player.begin();
    if (!error.empty()) return 0;
    while (!player.done()) player.step();
    player.finish();
    return PlayStateHash::now();
}

TEST(Replay, APlayedBackAttemptEndsInTheRecordedState) {
    struct Attempt {
        DrivenCase c;
        long frames;
        const char* ending;
        const char* setup = "";
    };
    const Attempt attempts[] = {
        // Left through the pause panel for the menu, pressed like a player presses.
        {{"normal", GC::Layout::NORMAL, GC::Difficulty::NORMAL, 3, 12, 0, 0}, 1500,
         "bot off\nframes 1\ntap PlayPanelScript/pushPauseButton\nframes 3\ntap PausePanelScript/pushMainMenuButton"},
        // Steered by keys, then left by keys alone through the pause panel's focus ring.
        {{"keys", GC::Layout::NORMAL, GC::Difficulty::NORMAL, 3, 12, 0, 0}, 600,
         "bot off\nkey-down LEFT\nframes 40\nkey-up LEFT\nkey-down D\nframes 25\nkey-up D\nframes 1\nkey P\n"
         "frames 3\nkey DOWN\nframes 2\nkey DOWN\nframes 2\nkey ENTER"},
        // The bot drags at the highest drag sensitivity; the replay plays at the recorded one.
        {{"drag 3.00", GC::Layout::NORMAL, GC::Difficulty::NORMAL, 3, 12, 0, 0}, 900, "app-pause\napp-quit",
         "set SettingsPanelScript.m_ControlTypeIndex 1\nset PlayerOptions.g_DragSensitivity 300"},
        // Splitting on a big field, then the application pauses and quits mid-stage.
        {{"more bricks", GC::Layout::MORE_BRICKS, GC::Difficulty::EXTREMELY_EASY, 5, 3, 0, 0}, 900,
         "app-pause\napp-quit"},
    };
    for (const Attempt& a : attempts) {
        const Replay recorded = recordAttempt(a.c, a.frames, a.ending, a.setup);
        ASSERT_GT(recorded.frames.size(), 500u) << a.c.name;
        const std::vector<uint8_t> bytes = recorded.encode();
        Replay loaded;
        std::string error;
        ASSERT_TRUE(Replay::decode(bytes.data(), bytes.size(), loaded, error)) << error;
        EXPECT_EQ(loaded.frames.size(), recorded.frames.size());
        EXPECT_EQ(play(loaded, error), recorded.finalHash) << a.c.name << error;
    }
}

TEST(Replay, ADamagedFileIsAClearError) {
    const Replay recorded = recordAttempt({"short", GC::Layout::NORMAL, GC::Difficulty::NORMAL, 0, 8, 0, 0}, 300,
                                          "app-pause\napp-quit");
    const std::vector<uint8_t> good = recorded.encode();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* says;
    };
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 3));
    std::vector<uint8_t> flipped = good;
    flipped[good.size() / 2] ^= 1;
    std::vector<uint8_t> format = good;
    format[8] = 7;
    Replay other = recorded;
    other.gameVersion = "0.0-other";
    const Case cases[] = {
        {"empty", {}, "not a Brickstorm replay"},
        {"cut short", cut, "damaged"},
        {"one bit changed", flipped, "damaged"},
        {"another format", format, "format version 7"},
        {"another game version", other.encode(), "made by Brickstorm 0.0-other"},
    };
    for (const Case& c : cases) {
        Replay loaded;
        std::string error;
        EXPECT_FALSE(Replay::decode(c.bytes.data(), c.bytes.size(), loaded, error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
    // Any damage at all: an error or a replay, never a crash or a hang. Every other round
    // mends the checksum, so the damage reaches the parts behind it (counts, lengths, kinds
    // of input, the start state).
    std::mt19937 random(5);
    std::string error;
    int refused = 0;
    for (int round = 0; round < 400; ++round) {
        std::vector<uint8_t> damaged = good;
        const int changes = 1 + round % 4;
        for (int k = 0; k < changes; ++k) damaged[random() % (damaged.size() - 8)] = static_cast<uint8_t>(random());
        if (round % 5 == 0) damaged.resize(8 + random() % (damaged.size() - 8));
        if (round % 2 == 0) {
            engine::Fnv1a sum;
            sum.addBytes(damaged.data(), damaged.size() - 8);
            for (int i = 0; i < 8; ++i) damaged[damaged.size() - 8 + i] = static_cast<uint8_t>(sum.value() >> (8 * i));
        }
        Replay r;
        if (!Replay::decode(damaged.data(), damaged.size(), r, error)) {
            EXPECT_FALSE(error.empty());
            ++refused;
        } else if (play(r, error) == 0) {
            EXPECT_FALSE(error.empty());  // a start state that no longer checks out
        }
    }
    EXPECT_GT(refused, 200);
}

}  // namespace
