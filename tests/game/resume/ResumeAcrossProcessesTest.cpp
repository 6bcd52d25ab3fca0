// A paused game picked up by another process plays on exactly as if it had never stopped.
// Only the ad pacing is that of the new start (from zero, as every start has it), so the
// hashes compared leave it out.
//
// The first run plays N frames of a seeded bot run, then the application pauses (the snapshot
// is written) and quits. A fresh process of this binary starts the game, presses CONTINUE and
// resume, and plays M more frames; its state hash must equal, frame for frame, that of one
// uninterrupted run of N + M frames. A pause lifts a real finger, and the bot's own memory is
// not the game's, so the second process is given the input that the uninterrupted run read:
// what is proven is that the game goes on from the same input exactly as it would have.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ResumeChild.h"
#include "game/Object/BallClass.h"
#include "game/SaveController/ResumeController.h"

namespace {

using State = GC::GameState;

const DrivenCase CASES[] = {
    {"normal stage with splits and given items", GC::Layout::NORMAL, GC::Difficulty::NORMAL, 1, 4242, 300, 420},
    {"more bricks splitting up to 1800 balls", GC::Layout::MORE_BRICKS, GC::Difficulty::NORMAL, 0, 77, 40, 0},
    {"missiles in flight and items falling", GC::Layout::NORMAL, GC::Difficulty::EXTREMELY_EASY, 1, 99, 0, 150},
    {"waiting for the launch after a lost ball", GC::Layout::HARD, GC::Difficulty::NORMAL, 0, 5, 0, 0, 500},
};

}  // namespace

const DrivenCase& resumeCase(size_t index) { return CASES[index]; }
size_t resumeCaseCount() { return sizeof(CASES) / sizeof(CASES[0]); }

int continuePausedGame(int argc, char** argv) {
    if (argc != 10) return 2;
    const DrivenCase& c = resumeCase(std::stoul(argv[2]));
    std::vector<engine::Input> inputs;
    if (!readInputs(argv[4], inputs)) return 3;
    const long first = std::stol(argv[5]);
    const long last = std::stol(argv[6]);
    DrivenRun run(argv[3]);
    if (!ResumeController::instance().hasSnapshot()) return 4;
    if (!run.script("push MainMenuPanelScript pushContinueButton\nexpect GC.m_CurrentGameState == PAUSE\n"
                    "push PausePanelScript pushResumeButton\nbot off")) {
        std::fprintf(stderr, "%s", run.error().c_str());
        return 5;
    }
    run.counts.playing = std::stol(argv[7]);
    run.counts.given = std::stoi(argv[8]);
    run.counts.dropping = false;  // the ball is lost already: the bot's part is in the inputs
    run.playInput(&inputs, static_cast<size_t>(first));
    std::ofstream out(argv[9]);
    for (long f = first; f < last; ++f) out << std::hex << run.frame(c).hashWithoutAdPacing << "\n";
    return out ? 0 : 6;
}

namespace {

class ResumeAcrossProcesses : public ::testing::TestWithParam<size_t> {
protected:
    // The moment to pause at, found in the uninterrupted run; -1 when there is none.
    using Pick = std::function<bool(const std::vector<FrameLook>& looks, long f)>;

    void check(long total, const Pick& pick, long after) {
        const DrivenCase& c = resumeCase(GetParam());
        std::vector<FrameLook> reference;
        std::vector<engine::Input> inputs;
        {
            DrivenRun run;
            ASSERT_TRUE(run.begin(c)) << run.error();
            run.recordInput();
            for (long f = 0; f < total; ++f) reference.push_back(run.frame(c));
            inputs = run.recorded;
        }
        long n = -1;
        for (long f = 0; f + after <= total && n < 0; ++f) {
            if (pick(reference, f)) n = f + 1;
        }
        ASSERT_GT(n, 0) << "the uninterrupted run never reached the moment to pause at";
        const long last = n + after;

        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("brickstorm-resume-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "data");
        const std::string inputsPath = (folder / "inputs").string();
        ASSERT_TRUE(writeInputs(inputsPath, inputs));
        {
            // The first run: the same game up to the pause, then the application pauses and quits.
            DrivenRun run((folder / "data").string());
            ASSERT_TRUE(run.begin(c)) << run.error();
            for (long f = 0; f < n; ++f) ASSERT_EQ(run.frame(c).hash, reference[f].hash) << "frame " << f;
            ASSERT_TRUE(run.script("app-pause\napp-quit"));
        }
        ASSERT_TRUE(std::filesystem::exists(folder / "data" / ResumeController::g_SnapshotFileName));

        const std::string out = (folder / "hashes").string();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const DriverCounts& counts = reference[n - 1].counts;
            const std::string args[] = {"--continue", std::to_string(GetParam()), (folder / "data").string(),
                                        inputsPath, std::to_string(n), std::to_string(last),
                                        std::to_string(counts.playing), std::to_string(counts.given), out};
            std::vector<char*> argv{const_cast<char*>("/proc/self/exe")};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv("/proc/self/exe", argv.data());
            _exit(127);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second process ended with " << status;
        std::ifstream in(out);
        long f = n;
        for (std::string line; std::getline(in, line); ++f) {
            ASSERT_LT(f, last);
            ASSERT_EQ(std::stoull(line, nullptr, 16), reference[f].hashWithoutAdPacing) << "frame " << f << " of " << c.name;
        }
        EXPECT_EQ(f, last) << "the second process played too few frames";
        std::filesystem::remove_all(folder);
    }
};

TEST_P(ResumeAcrossProcesses, PlaysOnAsIfNeverStopped) {
    switch (GetParam()) {
        case 0:  // well into play, with the first split and given item behind it
            check(2400, [](const auto& looks, long f) { return f >= 1000 && looks[f].state == State::PLAY_____PLAYING; },
                  1200);
            break;
        case 1:  // half way from a few hundred balls to the full pool, and on to it
            check(700,
                  [](const auto& looks, long f) {
                      return looks[f].balls > 900 && looks[f].balls < BallClass::BALL_NUM_MAX_MORE_BRICKS_BY_SPECIAL_ITEM;
                  },
                  160);
            break;
        case 2:  // volleys in the air and items on their way down
            check(2000,
                  [](const auto& looks, long f) {
                      return f >= 400 && looks[f].missiles > 0 && looks[f].items > 0 &&
                             looks[f].state == State::PLAY_____PLAYING;
                  },
                  900);
            break;
        default:  // a ball lost: the pause comes while the game waits for the next launch
            check(2400,
                  [](const auto& looks, long f) {
                      return f > 0 && looks[f].state == State::PLAY_____TOUCH_WAIT &&
                             looks[f - 1].state == State::PLAY_____PLAYING;
                  },
                  900);
            break;
    }
}

std::string caseName(const ::testing::TestParamInfo<size_t>& info) {
    std::string name = resumeCase(info.param).name;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ResumeAcrossProcesses, ::testing::Range<size_t>(0, 4), caseName);

}  // namespace
