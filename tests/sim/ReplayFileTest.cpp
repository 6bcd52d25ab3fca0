// Replay files from outside: what a replay may hold is bounded before it is held (its frames,
// its screens, its size), the game's own largest replay stays inside those bounds, and a
// replay is written only onto a regular file or a new name.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameControllerScript.h"
#include "game/GameVersion.h"
#include "game/SaveController/PlaySnapshot.h"
#include "sim/HeadlessScenarioHost.h"
#include "sim/Replay.h"
#include "sim/ReplayRecorder.h"
#include "sim/ScenarioRunner.h"
#include "sim/TemporaryFolder.h"

namespace {

using AppEvent = engine::Engine::AppEvent;

engine::Screen screenOf(int width, int height, engine::Rect safe, float dpi = 400.0f) {
    engine::Screen s;
    s.width = width;
    s.height = height;
    s.safeArea = safe;
    s.dpi = dpi;
    return s;
}

engine::Screen wholeScreen(int width, int height) {
    return screenOf(width, height, {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)});
}

// A replay of `frames` frames in which nothing happens; decoding never looks inside its start state.
Replay quietReplay(size_t frames) {
    Replay r;
    r.gameVersion = GAME_VERSION;
    r.startState.assign(64, 0);
    r.frames.resize(frames);
    return r;
}

bool decodes(const Replay& replay, Replay& loaded, std::string& error) {
    const std::vector<uint8_t> bytes = replay.encode();
    return Replay::decode(bytes.data(), bytes.size(), loaded, error);
}

// The frame the game writes at its largest: four application events, a new screen, and
// buttons, keys and pointer that all changed since the frame before.
ReplayFrame busiestFrame(size_t index) {
    ReplayFrame f;
    const bool odd = index % 2 == 1;
    f.appEventCount = ReplayFrame::MAX_APP_EVENTS;
    for (int e = 0; e < f.appEventCount; ++e) f.appEvents[e] = e % 2 == 0 ? AppEvent::PAUSE : AppEvent::RESUME;
    f.screenChanged = true;
    f.screen = wholeScreen(odd ? 1080 : 720, odd ? 2400 : 1600);
    f.input.pointerDown = odd;
    f.input.pointerHeld = !odd;
    f.input.keysHeld = odd ? 5u : 6u;
    f.input.keysPressed = static_cast<uint32_t>(index);
    f.input.pointerPosition = {static_cast<float>(index % 1000), static_cast<float>(index % 777) + 0.5f};
    return f;
}

TEST(ReplayFile, TheLargestReplayTheGameWritesIsReadAndLongerOnesAreRefused) {
    // The largest start state is a more-bricks field, sized by the game's pools.
    HeadlessScenarioHost host;
    std::ostringstream out, err;
    ScenarioRunner runner(host, out, err);
    ASSERT_TRUE(runner.runLine("start", 1)) << err.str();

    Replay largest = quietReplay(0);
    largest.startState.assign(PlaySnapshot::maxSize(), 0x5A);
    largest.frames.reserve(Replay::MAX_FRAMES + 1);
    for (size_t i = 0; i < Replay::MAX_FRAMES; ++i) largest.frames.push_back(busiestFrame(i));
    largest.trailingEvents.assign(ReplayFrame::MAX_APP_EVENTS, AppEvent::QUIT);
    const std::vector<uint8_t> bytes = largest.encode();
    EXPECT_LE(bytes.size(), Replay::MAX_FILE_BYTES);
    Replay loaded;
    std::string error;
    ASSERT_TRUE(Replay::decode(bytes.data(), bytes.size(), loaded, error)) << error;
    EXPECT_EQ(loaded.frames.size(), size_t{Replay::MAX_FRAMES});

    // One frame past what the recorder keeps, even of the smallest frames, is refused whole.
    struct Case {
        const char* name;
        Replay replay;
    };
    largest.frames.push_back(busiestFrame(Replay::MAX_FRAMES));
    const Case tooLong[] = {
        {"the busiest frames", largest},
        {"frames of one byte", quietReplay(Replay::MAX_FRAMES + 1)},
    };
    for (const Case& c : tooLong) {
        Replay refused;
        EXPECT_FALSE(decodes(c.replay, refused, error)) << c.name;
        EXPECT_NE(error.find("records " + std::to_string(Replay::MAX_FRAMES) + " at most"), std::string::npos)
            << c.name << ": " << error;
        EXPECT_TRUE(refused.frames.empty()) << c.name;
    }
}

TEST(ReplayFile, AFileLargerThanAnyReplayIsRefusedUnread) {
    TemporaryFolder folder;
    const std::string path = folder.file("big.replay");
    // Sparse: 64 MiB of nothing, the size of the one that once took gigabytes to load.
    { std::ofstream(path) << "BSTORMRP"; }
    std::filesystem::resize_file(path, 64u << 20);
    Replay loaded;
    std::string error;
    EXPECT_FALSE(Replay::load(path, loaded, error));
    EXPECT_NE(error.find("larger than " + std::to_string(Replay::MAX_FILE_BYTES)), std::string::npos) << error;
}

TEST(ReplayFile, OnlyScreensThatPlayCanGiveAreTaken) {
    const float NOT_A_NUMBER = std::nanf("");
    struct Case {
        const char* name;
        bool inHeader;  // else in the frame after the first
        engine::Screen screen;
        bool taken;
    };
    const Case cases[] = {
        {"the smallest window", true, wholeScreen(100, 16384), true},
        {"the widest window", true, wholeScreen(16384, 100), true},
        {"narrower than a window", true, wholeScreen(99, 16385), false},
        {"taller than a window", true, wholeScreen(1080, 16385), false},
        {"a safe area past the edge", true, screenOf(1080, 2400, {0, 0, 1081, 2400}), false},
        {"a safe area with no room", true, screenOf(1080, 2400, {0, 0, 0, 2400}), false},
        {"a safe area off the left", true, screenOf(1080, 2400, {-1, 0, 1080, 2400}), false},
        {"a safe area of no number", true, screenOf(1080, 2400, {0, 0, NOT_A_NUMBER, 2400}), false},
        {"no density", true, screenOf(1080, 2400, {0, 0, 1080, 2400}, 0.0f), false},
        {"a density of no number", true, screenOf(1080, 2400, {0, 0, 1080, 2400}, NOT_A_NUMBER), false},
        // A window can be made smaller while it plays, never larger than it can draw.
        {"a shrunk window", false, wholeScreen(40, 30), true},
        {"no screen at all", false, wholeScreen(0, 2400), false},
        {"a window too tall to draw", false, wholeScreen(1080, 16385), false},
        {"a later safe area past the edge", false, screenOf(720, 1280, {0, 0, 720, 1281}), false},
    };
    for (const Case& c : cases) {
        Replay replay = quietReplay(3);
        if (c.inHeader) {
            replay.screen = c.screen;
        } else {
            replay.frames[1].screenChanged = true;
            replay.frames[1].screen = c.screen;
        }
        Replay loaded;
        std::string error;
        EXPECT_EQ(decodes(replay, loaded, error), c.taken) << c.name << ": " << error;
        if (!c.taken) {
            EXPECT_NE(error.find("screen"), std::string::npos) << c.name << ": " << error;
        }
    }
}

TEST(ReplayFile, AReplayIsWrittenOnlyOntoARegularFileOrANewName) {
    TemporaryFolder folder;
    const std::string regular = folder.file("old.replay");
    { std::ofstream(regular) << "old"; }
    const std::string pipe = folder.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string link = folder.file("link");
    std::filesystem::create_symlink(regular, link);
    const std::string inner = folder.file("folder");
    std::filesystem::create_directory(inner);
    struct Case {
        const char* name;
        std::string path;
        std::filesystem::file_type before;  // and after a refusal
        const char* refusal;                // "" when written
    };
    using Type = std::filesystem::file_type;
    const Case cases[] = {
        {"a new name", folder.file("new.replay"), Type::not_found, ""},
        {"a regular file", regular, Type::regular, ""},
        {"a pipe", pipe, Type::fifo, "is a pipe"},
        {"a symbolic link", link, Type::symlink, "is a symbolic link"},
        {"a folder", inner, Type::directory, "is a folder"},
    };
    const Replay replay = quietReplay(10);
    for (const Case& c : cases) {
        ASSERT_EQ(std::filesystem::symlink_status(c.path).type(), c.before) << c.name;
        std::string error;
        const bool written = replay.save(c.path, error);
        EXPECT_EQ(written, *c.refusal == '\0') << c.name << ": " << error;
        EXPECT_NE(error.find(c.refusal), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(Replay::checkRecordPath(c.path).empty(), written) << c.name;
        if (written) {
            Replay loaded;
            EXPECT_TRUE(Replay::load(c.path, loaded, error)) << c.name << ": " << error;
        } else {
            EXPECT_EQ(std::filesystem::symlink_status(c.path).type(), c.before) << c.name;
        }
    }
    // A device is never even opened for the look: its name alone is refused.
    EXPECT_NE(Replay::checkRecordPath("/dev/null").find("is a device"), std::string::npos);
}

// An attempt longer than a replay holds is handed on at the limit, and the rest of the same
// attempt starts no second replay (which would replace the first when it ends).
TEST(ReplayFile, TheRecorderStopsAnOverlongAttemptAtTheLimit) {
    HeadlessScenarioHost host;
    std::ostringstream out, err;
    ScenarioRunner runner(host, out, err);
    std::vector<size_t> handedOn;
    ReplayRecorder recorder(host.engine(), [&](const Replay& r) { handedOn.push_back(r.frames.size()); });
    for (const char* line : {"start", "push GC mySetGameMode NORMAL NORMAL", "push GC loadStage 0",
                             "push GC setCurrentGameState PLAY_____START"}) {
        ASSERT_TRUE(runner.runLine(line, 1)) << line << err.str();
    }
    // The game waits for the launch all along: one attempt, well past the limit.
    runner.stepFrames(Replay::MAX_FRAMES + 600);
    ASSERT_EQ(GC::m_GameController->m_CurrentGameState, GC::GameState::PLAY_____TOUCH_WAIT);
    recorder.finish();
    ASSERT_EQ(handedOn.size(), 1u);
    EXPECT_EQ(handedOn[0], size_t{Replay::MAX_FRAMES});
}

}  // namespace
