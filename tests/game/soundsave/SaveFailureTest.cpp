#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "GameRun.h"
#include "game/SaveController/SaveController.h"

namespace {

using Writer = SavedSetting::Writer;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Every error line names one of `files` and gives `reason`, and each file is named once.
void expectOneErrorPerFile(GameRun& game, const std::set<std::string>& files, const std::string& reason) {
    const std::vector<std::string> errors = game.logLines(true);
    ASSERT_EQ(errors.size(), files.size());
    std::set<std::string> named;
    for (const std::string& line : errors) {
        EXPECT_TRUE(contains(line, reason)) << line;
        for (const std::string& file : files) {
            if (contains(line, "/" + file + ":")) named.insert(file);
        }
    }
    EXPECT_EQ(named, files);
}

TEST(SaveFailure, KilledWhileSavingLeavesOnlyWholeFiles) {
    TempFolder folder;
    GameRun game(folder.path());
    std::mt19937 random(20260101);
    // A full round of saves takes a few tens of milliseconds with its flushes: kills land
    // anywhere in it, and now and then between two rounds.
    std::uniform_int_distribution<int> delayMicros(0, 40000);
    std::set<std::string> all;
    for (const SavedSetting& s : savedSettings()) all.insert(s.fileName);
    auto savedFiles = [&] {
        std::set<std::string> present = filesIn(folder.path());
        for (auto it = present.begin(); it != present.end();) it = all.count(*it) ? std::next(it) : present.erase(it);
        return present;
    };
    // Every other child is killed only after one whole round of saves, so the files late in a
    // round are reached however slow the machine; the others are killed at once, early in one.
    int killed = 0;
    for (int round = 0; round < 200; ++round) {
        int roundDone[2];
        ASSERT_EQ(pipe(roundDone), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0) << std::strerror(errno);
        if (child == 0) {
            close(roundDone[0]);
            signal(SIGPIPE, SIG_IGN);  // nobody may be listening for the end of the first round
            // Seven-digit values throughout, so a cut-short number can't pass for a whole one.
            for (int64_t value = 1000000 + round * 10000;; ++value) {
                for (const SavedSetting& s : savedSettings()) s.set(value);
                SaveController::instance().saveGameData();
                SaveController::instance().saveGameData2();
                SaveController::instance().saveOneHourAdFreeRewardReceivedTime();
                if (roundDone[1] >= 0 && write(roundDone[1], "x", 1) == 1) {
                    close(roundDone[1]);
                    roundDone[1] = -1;
                }
            }
        }
        close(roundDone[1]);
        char done = 0;
        if (round % 2 == 1) {
            ASSERT_EQ(read(roundDone[0], &done, 1), 1);
        }
        close(roundDone[0]);
        usleep(static_cast<useconds_t>(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        killed += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        for (const SavedSetting& s : savedSettings()) {
            const std::string path = folder.file(s.fileName);
            if (!std::filesystem::exists(path)) continue;
            const std::string bytes = readBytes(path);
            ASSERT_EQ(bytes.size(), 10u) << s.fileName << " after round " << round;
            ASSERT_EQ(bytes.substr(0, 3), BOM) << s.fileName;
            ASSERT_EQ(bytes.find_first_not_of("0123456789", 3), std::string::npos) << s.fileName << ": " << bytes;
        }
    }
    EXPECT_EQ(killed, 200);
    EXPECT_EQ(savedFiles(), all) << "every file was reached by some round";
    // And what is left loads: the values, not the defaults.
    SaveController::instance().restoreGameData();
    for (const SavedSetting& s : savedSettings()) EXPECT_GE(s.get(), 1000000) << s.fileName;
}

TEST(SaveFailure, AFolderThatCannotExistStillLetsTheGamePlay) {
    TempFolder folder;
    writeBytes(folder.file("file"), "not a folder");
    const std::string data = folder.file("file/sub");
    {
        GameRun game(data);
        for (const SavedSetting& s : savedSettings()) EXPECT_EQ(s.get(), s.defaultValue) << s.fileName;

        game.engine.pauseApp(true);
        expectOneErrorPerFile(game, fileNamesWrittenBy(Writer::PAUSE), std::strerror(ENOTDIR));
        game.engine.log().clear();
        SaveController::instance().saveGameData();
        expectOneErrorPerFile(game, fileNamesWrittenBy(Writer::CLEAR), std::strerror(ENOTDIR));
        game.engine.log().clear();
        SaveController::instance().saveOneHourAdFreeRewardReceivedTime();
        expectOneErrorPerFile(game, fileNamesWrittenBy(Writer::AD_FREE), std::strerror(ENOTDIR));

        game.engine.pauseApp(false);
        for (int i = 0; i < 10; ++i) game.engine.step();
        game.engine.quitApp();
        EXPECT_EQ(game.countLog("quit"), 1);
    }
    EXPECT_EQ(filesIn(folder.path()), std::set<std::string>{"file"});
}

// A file system that takes no more than two bytes per file: the disk fills up in the middle
// of the byte-order mark.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &m_Old);
        m_OldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = m_Old;
        tiny.rlim_cur = 2;
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &m_Old);
        signal(SIGXFSZ, m_OldHandler);
    }

private:
    rlimit m_Old{};
    void (*m_OldHandler)(int) = nullptr;
};

TEST(SaveFailure, AFullDiskKeepsEveryOldFileAndLeavesNothingBehind) {
    TempFolder folder;
    GameRun game(folder.path());
    for (const SavedSetting& s : savedSettings()) s.set(21);
    game.engine.pauseApp(true);
    SaveController::instance().saveGameData();
    ASSERT_TRUE(game.logLines(true).empty());

    for (const SavedSetting& s : savedSettings()) s.set(34);
    {
        FullDisk full;
        game.engine.pauseApp(true);
    }
    expectOneErrorPerFile(game, fileNamesWrittenBy(Writer::PAUSE), std::strerror(EFBIG));

    std::set<std::string> expected = fileNamesWrittenBy(Writer::PAUSE);
    for (const std::string& name : fileNamesWrittenBy(Writer::CLEAR)) expected.insert(name);
    EXPECT_EQ(filesIn(folder.path()), expected);
    for (const std::string& name : expected) EXPECT_EQ(readBytes(folder.file(name)), BOM + "21") << name;
    game.engine.step();
}

TEST(SaveFailure, OneFileThatCannotBeReplacedDoesNotStopTheOthers) {
    TempFolder folder;
    GameRun game(folder.path());
    std::filesystem::create_directories(folder.file("stage_num_hard_mode/inside"));
    for (const SavedSetting& s : savedSettings()) s.set(5);
    game.engine.pauseApp(true);

    expectOneErrorPerFile(game, {"stage_num_hard_mode"}, "rename failed");
    std::set<std::string> written = fileNamesWrittenBy(Writer::PAUSE);
    EXPECT_EQ(filesIn(folder.path()), written) << "no temporary file is left";
    written.erase("stage_num_hard_mode");
    for (const std::string& name : written) EXPECT_EQ(readBytes(folder.file(name)), BOM + "5") << name;
}

}  // namespace
