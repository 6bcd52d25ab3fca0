// What the save files do when the data folder holds something the game did not write there:
// links, pipes, huge files, leftovers of a crash, another copy of the game, a file-size limit.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "GameRun.h"
#include "game/GameControllerScript.h"
#include "game/SaveController/SaveController.h"
#include "game/SaveController/SaveFile.h"
#include "game/SaveController/SaveFolderLock.h"
#include "game/Scenes/SettingsPanelScript.h"

namespace {

namespace fs = std::filesystem;
using Writer = SavedSetting::Writer;

GC& gc() { return *GC::m_GameController; }

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool anyLineHas(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

TEST(SaveSafety, WhatIsNotARegularFileOfAFewBytesLoadsTheDefaultAndIsLogged) {
    struct Case {
        const char* what;
        std::function<void(const TempFolder&, const std::string& path)> plant;
        const char* reason;
    };
    const Case cases[] = {
        {"a link to a file holding a number",
         [](const TempFolder& f, const std::string& path) {
             writeBytes(f.file("outside"), BOM + "5");
             fs::create_symlink(f.file("outside"), path);
         },
         "it is a symbolic link"},
        {"a link to an endless device", [](const TempFolder&, const std::string& path) { fs::create_symlink("/dev/zero", path); },
         "it is a symbolic link"},
        {"a pipe nobody writes to", [](const TempFolder&, const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "it is not a regular file"},
        {"a folder", [](const TempFolder&, const std::string& path) { fs::create_directory(path); },
         "it is not a regular file"},
        {"a 2 GB file",
         [](const TempFolder&, const std::string& path) {
             writeBytes(path, BOM + "5");
             fs::resize_file(path, uintmax_t{2} << 30);  // sparse: no disk space is taken
         },
         "it is larger than 64 bytes"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder.file("stage_num");
        c.plant(folder, path);
        GameRun game(folder.path());
        EXPECT_EQ(savedSetting("stage_num").get(), 0) << c.what;
        const std::vector<std::string> errors = game.logLines(true);
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_EQ(errors[0], "could not load " + path + ": " + c.reason + "; the default is used") << c.what;

        // The next save puts a file of the game's own in its place; what a link pointed at
        // is never touched.
        savedSetting("stage_num").set(9);
        game.engine.pauseApp(true);
        if (fs::is_directory(path)) continue;
        EXPECT_TRUE(isRegularFile(path)) << c.what;
        EXPECT_EQ(readBytes(path), BOM + "9") << c.what;
        if (fs::exists(folder.file("outside"))) {
            EXPECT_EQ(readBytes(folder.file("outside")), BOM + "5");
        }
    }
}

TEST(SaveSafety, APlantedTemporaryNameIsNeitherWrittenThroughNorKept) {
    TempFolder folder;
    fs::create_directory(folder.file("data"));
    const std::string data = folder.file("data");
    writeBytes(folder.file("outside"), "keep me");
    auto plantLinks = [&] {
        for (const std::string& name : fileNamesWrittenBy(Writer::PAUSE)) {
            fs::create_symlink(folder.file("outside"), data + "/" + name + ".tmp");
        }
    };
    // Planted before the start: the start clears them away, with the other leftovers of writes
    // cut short. Names that are not the game's own stay.
    plantLinks();
    writeBytes(data + "/stage_num.tmp.a1B2c3", BOM + "4");
    writeBytes(data + "/drag_sensitivity.tmp.d4E5f6", BOM + "150");  // a setting beyond the thirty
    writeBytes(data + "/music.tmp.g7H8i9", BOM + "0");
    writeBytes(data + "/notes.tmp", "mine");
    fs::create_directory(data + "/stage_num.tmp.folder");
    std::set<std::string> expected = {"notes.tmp", "stage_num.tmp.folder"};
    {
        GameRun game(data);
        EXPECT_EQ(filesIn(data), expected);
    }
    // Planted while the game runs: a save writes beside them, never through them.
    GameRun game(data);
    plantLinks();
    for (const SavedSetting& s : savedSettings()) s.set(6);
    game.engine.pauseApp(true);
    EXPECT_TRUE(game.logLines(true).empty());
    EXPECT_EQ(readBytes(folder.file("outside")), "keep me");
    for (const std::string& name : fileNamesWrittenBy(Writer::PAUSE)) {
        EXPECT_TRUE(isRegularFile(data + "/" + name)) << name;
        EXPECT_EQ(readBytes(data + "/" + name), BOM + "6") << name;
        expected.insert(name);
        expected.insert(name + ".tmp");
    }
    EXPECT_EQ(filesIn(data), expected) << "no temporary file of this run is left";
}

TEST(SaveSafety, ASecondCopyOnTheSameFolderSaysSoAndWritesNothing) {
    TempFolder folder;
    writeBytes(folder.file("stage_num"), BOM + "12");
    SaveFolderLock firstCopy;
    std::string reason;
    ASSERT_EQ(firstCopy.acquire(folder.path(), reason), SaveFolderLock::Result::HELD);
    {
        GameRun game(folder.path());
        EXPECT_EQ(savedSetting("stage_num").get(), 12) << "the progress is read all the same";
        EXPECT_EQ(game.logLines(true),
                  std::vector<std::string>{"another copy of the game is using the save files in " + folder.path() +
                                           ": this one plays on without saving progress"});
        EXPECT_FALSE(SaveController::instance().savesProgress());
        for (const SavedSetting& s : savedSettings()) s.set(40);
        game.engine.pauseApp(true);
        SaveController::instance().saveGameData();
        SaveController::instance().saveOneHourAdFreeRewardReceivedTime();
        EXPECT_EQ(filesIn(folder.path()), std::set<std::string>{"stage_num"});
        EXPECT_EQ(readBytes(folder.file("stage_num")), BOM + "12");
        EXPECT_EQ(game.logLines(true).size(), 1u) << "said once, at the start";
    }
    // Once the first copy is gone the folder is free again.
    firstCopy.release();
    GameRun game(folder.path());
    EXPECT_TRUE(SaveController::instance().savesProgress());
    game.engine.pauseApp(true);
    EXPECT_EQ(filesIn(folder.path()).size(), fileNamesWrittenBy(Writer::PAUSE).size());
    EXPECT_EQ(firstCopy.acquire(folder.path(), reason), SaveFolderLock::Result::TAKEN_BY_ANOTHER)
        << "and the running game holds it";
}

// The lock holds the folder, not its name. Once the folder is moved or removed and another made
// at its path, a second copy holds the new one; the first must write into it no more.
TEST(SaveSafety, AFolderMovedOrRemovedUnderTheGameGetsNothingMoreFromIt) {
    struct Case {
        const char* what;
        std::function<void(const std::string& data)> disturb;
        bool secondCopy;  // a copy started on what is at the path now
    };
    const Case cases[] = {
        {"moved away and made again",
         [](const std::string& data) {
             fs::rename(data, data + ".moved");
             fs::create_directory(data);
         },
         true},
        {"removed and made again",
         [](const std::string& data) {
             fs::remove_all(data);
             fs::create_directory(data);
         },
         true},
        {"removed", [](const std::string& data) { fs::remove_all(data); }, false},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string data = folder.file("data");
        fs::create_directory(data);
        // The second copy is a process of its own, forked before the first starts.
        int go[2], saved[2], done[2];
        ASSERT_EQ(pipe(go), 0);
        ASSERT_EQ(pipe(saved), 0);
        ASSERT_EQ(pipe(done), 0);
        const pid_t second = fork();
        ASSERT_GE(second, 0) << std::strerror(errno);
        char byte = 0;
        if (second == 0) {
            if (read(go[0], &byte, 1) != 1) _exit(4);
            if (byte == 'n') _exit(0);
            GameRun game(data);
            for (const SavedSetting& s : savedSettings()) s.set(2);
            game.engine.pauseApp(true);
            SaveController::instance().saveGameData();
            const bool wrote = SaveController::instance().savesProgress() && game.logLines(true).empty();
            if (write(saved[1], "s", 1) != 1 || read(done[0], &byte, 1) != 1) _exit(4);
            _exit(wrote ? 0 : 3);
        }
        {
            GameRun game(data);
            c.disturb(data);
            ASSERT_EQ(write(go[1], c.secondCopy ? "y" : "n", 1), 1);
            if (c.secondCopy) {
                ASSERT_EQ(read(saved[0], &byte, 1), 1);
            }

            for (const SavedSetting& s : savedSettings()) s.set(1);
            game.engine.pauseApp(true);
            SaveController::instance().saveGameData();
            SaveController::instance().saveOneHourAdFreeRewardReceivedTime();
            gc().m_SettingsPanel->pushVibrationButton();
            // As a second copy does: it says so once and plays on, and the window shows that
            // progress cannot be saved.
            EXPECT_FALSE(SaveController::instance().savesProgress()) << c.what;
            EXPECT_EQ(game.logLines(true),
                      std::vector<std::string>{"the data folder " + data +
                                               " was moved or removed while the game ran: this one plays on "
                                               "without saving progress"})
                << c.what;
            ASSERT_EQ(write(done[1], "d", 1), 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(second, &status, 0), second);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what << ": the second copy could not save";
        for (int fd : {go[0], go[1], saved[0], saved[1], done[0], done[1]}) close(fd);

        if (!c.secondCopy) {
            EXPECT_FALSE(fs::exists(data)) << c.what << ": the folder was made again";
            continue;
        }
        std::set<std::string> secondCopysFiles = fileNamesWrittenBy(Writer::PAUSE);
        for (const std::string& name : fileNamesWrittenBy(Writer::CLEAR)) secondCopysFiles.insert(name);
        EXPECT_EQ(filesIn(data), secondCopysFiles) << c.what;
        for (const std::string& name : secondCopysFiles) {
            EXPECT_EQ(readBytes(data + "/" + name), BOM + "2") << c.what << ": " << name;
        }
        if (fs::exists(data + ".moved")) {
            EXPECT_TRUE(filesIn(data + ".moved").empty()) << c.what;
        }
    }
}

// What lets the game's writes never land in a folder made at the path after the held one moved,
// however the moving and the write interleave.
TEST(SaveSafety, AWriteThroughTheHeldFolderLandsInItWhereverItWasMoved) {
    TempFolder folder;
    const std::string data = folder.file("data");
    fs::create_directory(data);
    SaveFolderLock lock;
    std::string reason;
    ASSERT_EQ(lock.acquire(data, reason), SaveFolderLock::Result::HELD);
    EXPECT_TRUE(lock.isAt(data));
    fs::rename(data, data + ".moved");
    fs::create_directory(data);
    EXPECT_FALSE(lock.isAt(data));

    ASSERT_TRUE(SaveFile::write(lock.folder(), "stage_num", 8, reason)) << reason;
    EXPECT_TRUE(filesIn(data).empty());
    EXPECT_EQ(filesIn(data + ".moved"), std::set<std::string>{"stage_num"}) << "no temporary file is left";
    EXPECT_EQ(readBytes(data + ".moved/stage_num"), BOM + "8");
    std::string text;
    EXPECT_EQ(SaveFile::readText(lock.folder(), "stage_num", text, reason), SaveFile::ReadResult::READ);
    EXPECT_EQ(text, "8");
}

TEST(SaveSafety, AFileSizeLimitFailsTheSaveWithoutEndingTheGame) {
    TempFolder folder;
    const pid_t child = fork();
    ASSERT_GE(child, 0) << std::strerror(errno);
    if (child == 0) {
        // As a shell with `ulimit -f` starts the game: the signal at its default, which ends
        // the process.
        signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 2;
        setrlimit(RLIMIT_FSIZE, &limit);
        GameRun game(folder.path());
        game.engine.pauseApp(true);
        game.engine.pauseApp(false);
        game.engine.step();
        _exit(anyLineHas(game.logLines(true), std::strerror(EFBIG)) ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed writes were not logged with EFBIG";
}

}  // namespace
