// brickstorm-save-fuzz: plays the simulator against data folders that hold what the game never
// wrote there, and kills it while it saves. Prints the results as Markdown tables (the ones in
// docs/saves.md).
//
//   brickstorm-save-fuzz --sim PATH [--kills N] [--double-kills N] [--seed S] [--sanitized]
//                        [--memory-limit-mb M]
//
// Every case runs the simulator in a process of its own, on a fresh folder under the system's
// temporary folder, with a time limit and a memory limit; --sanitized is for a simulator built
// with the sanitizers, whose address space can't be limited (its RSS is limited instead, and
// a "runtime error" on its standard error counts as a failure).
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "sim/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {

// The three-byte UTF-8 byte order mark. It has to stay above FIXED_FILES, whose entries are built
// from it: globals of one source file are initialised from top to bottom.
const std::string BOM = "\xEF\xBB\xBF";

struct Options {
    std::string sim;
    int kills = 300;
    int doubleKills = 300;
    unsigned seed = 1;
    bool sanitized = false;
    // In megabytes. spawn() applies it to the address space of a plain simulator, or to the
    // resident memory of a sanitized one.
    long memoryLimitMb = 4096;
};

// What finish() learned about one ended process. After a time-out both exitCode and signal keep
// their defaults, so timedOut has to be looked at first.
struct Run {
    bool timedOut = false;
    int exitCode = -1;  // -1 when ended by a signal
    int signal = 0;
    double seconds = 0.0;
    // The peak over the process's whole life, not its size at the end.
    long maxRssMb = 0;
    std::string out;
    std::string err;

    // Looks for the words that the undefined-behaviour sanitizer puts in its reports. Such a
    // report need not end the program, so a run can exit with 0 and still be true here.
    bool undefinedBehaviour() const { return err.find("runtime error") != std::string::npos; }
    std::string how() const {
        // Asked first, since a timed-out run has no signal recorded and would otherwise read "exit
        // -1".
        if (timedOut) return "hangs (killed after the time limit)";
        if (signal != 0) return std::string("killed by ") + sigabbrev(signal);
        return "exit " + std::to_string(exitCode);
    }
    static std::string sigabbrev(int s) {
        // The C library's name comes without its prefix, such as "KILL", and is null for a number
        // it doesn't know. The number itself is then shown.
        const char* name = ::sigabbrev_np(s);
        return name != nullptr ? std::string("SIG") + name : "signal " + std::to_string(s);
    }
};

using TempFolder = TemporaryFolder;

// Gives an empty string both for an empty file and for one that can't be opened, so callers can't
// tell the two apart.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    // Binary mode keeps the bytes exactly as given, and any earlier content is dropped. The open
    // follows a symbolic link to its target.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The child's output comes through pipes, which no file-size limit stops.
struct Child {
    // Also the handle for kill and wait4. Until finish() has reaped the process the number can't
    // be given to another one, so signalling it stays correct even if the child has already ended.
    pid_t pid = -1;
    // Taken just before the fork. finish() measures its time limit from here, so time the caller
    // spends between spawn() and finish() counts too.
    std::chrono::steady_clock::time_point started;
    int outFd = -1, errFd = -1;
    std::string out, err;
};

// Takes what the pipe holds now; true once the writer is gone.
bool drain(int fd, std::string& into) {
    char buffer[4096];
    for (;;) {
        // On a non-blocking pipe a read fails when nothing is waiting, which leaves the loop with
        // false. On a blocking pipe the same loop waits for more and ends at end of file, where
        // read gives 0. finish() uses it both ways.
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            into.append(buffer, static_cast<size_t>(n));
            continue;
        }
        return n == 0;
    }
}

// The simulator's own temporary folder goes into `tmpdir`, the case's folder, so that a killed
// run leaves nothing behind in the system's.
Child spawn(const Options& o, const std::string& scriptPath, const std::string& tmpdir,
            rlim_t fileSizeLimit = RLIM_INFINITY) {
    Child c;
    int out[2], err[2];
    // Two separate pipes, so that messages on standard error can be searched without the script's
    // printed values among them.
    if (::pipe(out) != 0 || ::pipe(err) != 0) throw std::runtime_error("pipe failed");
    c.started = std::chrono::steady_clock::now();
    std::fflush(stdout);  // or the child would write the tables' pending lines once more
    c.pid = ::fork();
    // From here to _exit only the child runs. Limits and environment set in this branch leave the
    // parent untouched, and the simulator keeps them through exec.
    if (c.pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        ::close(out[0]);
        ::close(err[0]);
        ::setenv("TMPDIR", tmpdir.c_str(), 1);
        if (o.sanitized) {
            // Replaces any ASAN_OPTIONS inherited from the caller. Leak reports are turned off,
            // and the sanitizer watches the resident memory itself, in megabytes.
            const std::string asan = "detect_leaks=0:hard_rss_limit_mb=" + std::to_string(o.memoryLimitMb);
            ::setenv("ASAN_OPTIONS", asan.c_str(), 1);
        } else {
            // Widened before the shift, which turns megabytes into bytes: 4096 becomes 4294967296.
            const rlim_t bytes = static_cast<rlim_t>(o.memoryLimitMb) << 20;
            const rlimit memory{bytes, bytes};
            ::setrlimit(RLIMIT_AS, &memory);
        }
        // RLIM_INFINITY is the default argument and means the inherited limit stays as it is. A
        // limit of 0 is a real one: no file can then grow at all.
        if (fileSizeLimit != RLIM_INFINITY) {
            const rlimit size{fileSizeLimit, fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &size);
        }
        ::signal(SIGXFSZ, SIG_DFL);  // as a shell starts a program
        ::execl(o.sim.c_str(), o.sim.c_str(), "script", scriptPath.c_str(), static_cast<char*>(nullptr));
        // Reached only if exec failed. The message goes into the error pipe, and _exit leaves
        // without flushing the stdio buffers copied from the parent.
        std::perror("exec");
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    // The parent has just closed its copies of the write ends. With one left open, the last drain
    // in finish() would never meet end of file. The read ends are made non-blocking so that
    // polling can't get stuck on a silent child.
    c.outFd = out[0];
    c.errFd = err[0];
    ::fcntl(c.outFd, F_SETFL, O_NONBLOCK);
    ::fcntl(c.errFd, F_SETFL, O_NONBLOCK);
    return c;
}

// Polls until the child ends or its time is up, then collects the rest of its output and closes
// the pipes. It must be called once for each spawned child: it reaps the process, closes the
// descriptors and moves the collected text out of `c`.
Run finish(Child& c, double timeoutSeconds) {
    Run r;
    int status = 0;
    rusage usage{};
    for (;;) {
        // The pipes are emptied on each turn, because a child that fills one would block in its
        // write and look like a hang.
        drain(c.outFd, c.out);
        drain(c.errFd, c.err);
        // With WNOHANG this gives 0 while the child still runs. wait4 is used because it also
        // hands over the child's resource usage, needed for the memory figure.
        const pid_t done = ::wait4(c.pid, &status, WNOHANG, &usage);
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - c.started).count();
        if (done == c.pid) {
            r.seconds = elapsed;
            break;
        }
        // Checked after the wait, so a child that has already ended isn't reported as hanging. The
        // kill is followed by a blocking wait, which reaps the process and fills in its usage.
        if (elapsed > timeoutSeconds) {
            ::kill(c.pid, SIGKILL);
            ::wait4(c.pid, &status, 0, &usage);
            r.timedOut = true;
            r.seconds = elapsed;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // After a time-out the status would only tell of the SIGKILL sent above, so it is left out. A
    // kill sent by kills() does get recorded as the signal.
    if (!r.timedOut) {
        if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    }
    // Linux reports the peak in kilobytes.
    r.maxRssMb = usage.ru_maxrss / 1024;
    // The program is gone; what it wrote last is still in the pipes.
    ::fcntl(c.outFd, F_SETFL, 0);
    ::fcntl(c.errFd, F_SETFL, 0);
    // Clearing the flags made the pipes blocking again, so these calls read on to end of file,
    // which comes once the last write end is closed.
    drain(c.outFd, c.out);
    drain(c.errFd, c.err);
    ::close(c.outFd);
    ::close(c.errFd);
    r.out = std::move(c.out);
    r.err = std::move(c.err);
    return r;
}

Run runScript(const Options& o, const TempFolder& folder, const std::string& script, double timeoutSeconds,
              rlim_t fileSizeLimit = RLIM_INFINITY) {
    // The script lies beside the data folder, not in it, so it never shows up when the data
    // folder's entries are checked. The parent writes it, outside the child's file-size limit.
    const std::string path = folder.file("script.scn");
    writeFile(path, script);
    Child c = spawn(o, path, folder.path(), fileSizeLimit);
    return finish(c, timeoutSeconds);
}

// The number printed for a key by the script's `print KEY`, or "?" when there is none.
std::string printed(const std::string& out, const std::string& key) {
    // The quotes and the colon belong to the search, so a key that is only the beginning of a
    // longer one doesn't match.
    const std::string quoted = "\"" + key + "\":";
    const size_t at = out.find(quoted);
    if (at == std::string::npos) return "?";
    size_t end = at + quoted.size();
    // A quoted value is returned without its quotes and may contain commas. An unquoted one ends
    // at the next comma or closing brace: from `"count.frames":60}` comes 60.
    if (end < out.size() && out[end] == '"') {
        const size_t close = out.find('"', end + 1);
        return out.substr(end + 1, close - end - 1);
    }
    const size_t stop = out.find_first_of(",}", end);
    return out.substr(end, stop - end);
}

// Makes file bytes fit for a table cell. The mark followed by 7 becomes `\xEF\xBB\xBF7` in
// backquotes.
std::string shown(const std::string& bytes) {
    if (bytes.size() > 40) return std::to_string(bytes.size()) + " bytes";
    std::string s;
    // Unsigned, because a byte such as 0xEF held in a signed char would be negative and print as
    // eight hex digits, more than the buffer below has room for.
    for (unsigned char ch : bytes) {
        // A vertical bar would end the Markdown cell, so it is written as \x7C although it is
        // printable.
        if (ch >= 0x20 && ch < 0x7F && ch != '|') {
            s += static_cast<char>(ch);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", ch);
            s += hex;
        }
    }
    return s.empty() ? "(empty)" : "`" + s + "`";
}

// ---------------------------------------------------------------------------------------------
// Contents: one file holds something odd; the game starts, shows its menus and plays a stage.

const char* const WALK = R"(wait 3
tap MainMenuPanelScript/pushSettingsButton
tap SettingsPanelScript/pushBackButton
tap MainMenuPanelScript/pushSelectDifficultyButton
print ui.SelectDifficultyPanelScript/m_NormalButtonPercentageText.text
tap SelectDifficultyPanelScript/pushNormalButton
print ui.SelectLayoutPanelScript/m_NormalButtonClearedNumText.text
tap SelectLayoutPanelScript/pushNormalButton
print ui.SelectLevelPanelScript/m_LevelNumText.text
tap SelectLevelPanelScript/pushNextButton
tap SelectLevelPanelScript/pushNext2Button
tap SelectLevelPanelScript/pushPrevious2Button
tap SelectLevelPanelScript/pushPreviousButton
tap SelectLevelPanelScript/pushStartButton
frames 10
push ItemClass effectWithItemType 5
push BlockClass removeAllBlocks
wait 5
push GC nextLevelProcess
app-pause
app-resume
frames 10
push GC setCurrentGameState PAUSE
frames 2
print ads.initialised ads.banner2.visible
)";

// One odd file for a run: its name in the data folder, the script key that shows what was loaded
// from it, and its exact bytes.
struct ContentCase {
    const char* file;
    const char* key;
    std::string bytes;
};

void contents(const Options& o) {
    // The numbers lie at and just past the ends of the 32-bit range, and at both ends of the
    // 64-bit one for the time. The two padded cases come to 64 and 65 bytes, mark included. The
    // NUL case passes its length, or the string would end at its first byte. Its literal is split,
    // like the \xFE one, so that the 7 isn't read as part of the escape.
    const ContentCase cases[] = {
        {"stage_num", "Global.stageNum_Normal_Normal", BOM + "1,234"},
        {"stage_num", "Global.stageNum_Normal_Normal", BOM + "2147483647"},
        {"stage_num", "Global.stageNum_Normal_Normal", BOM + "-2147483648"},
        {"stage_num", "Global.stageNum_Normal_Normal", BOM + "2147483648"},
        {"stage_num", "Global.stageNum_Normal_Normal", ""},
        {"stage_num", "Global.stageNum_Normal_Normal", BOM},
        {"stage_num", "Global.stageNum_Normal_Normal", BOM + "seven"},
        {"stage_num", "Global.stageNum_Normal_Normal", std::string("\0" "7", 2)},
        {"stage_num", "Global.stageNum_Normal_Normal", "\xFF\xFE" "7"},
        {"stage_num", "Global.stageNum_Normal_Normal", BOM + std::string(60, ' ') + "7"},
        {"stage_num", "Global.stageNum_Normal_Normal", BOM + std::string(61, ' ') + "7"},
        {"could_play_stage_num_max", "Global.couldPlayStageNumMax_Normal_Normal", BOM + "2147483647"},
        {"could_play_stage_num_max", "Global.couldPlayStageNumMax_Normal_Normal", BOM + "-2147483648"},
        {"main_gamen_life_num", "Global.lifeNum", BOM + "2147483647"},
        {"main_gamen_life_num", "Global.lifeNum", BOM + "-2147483648"},
        {"control_type_index", "SettingsPanelScript.m_ControlTypeIndex", BOM + "2147483647"},
        {"main_gamen_sound_button_flag", "SoundController.m_SoundFlag", BOM + "-2147483648"},
        {"last_played_layout", "SelectLayoutPanelScript.m_LastPlayedArrowPos", BOM + "2147483647"},
        {"one_hour_ad_free_reward_received_time", "AdControllerBase.m_OneHourAdFreeRewardReceivedTime",
         BOM + "-9223372036854775808"},
        {"one_hour_ad_free_reward_received_time", "AdControllerBase.m_OneHourAdFreeRewardReceivedTime",
         BOM + "9223372036854775807"},
    };
    std::printf("| File | Content | Loaded | Menu texts | Pause panel | Run |\n|---|---|---|---|---|---|\n");
    for (const ContentCase& c : cases) {
        TempFolder folder;
        fs::create_directory(folder.file("data"));
        writeFile(folder.file("data/" + std::string(c.file)), c.bytes);
        // The key is printed straight after the start and before the walk, whose taps and stage
        // changes could alter the value.
        const std::string script = "data-dir " + folder.file("data") + "\nstart\nprint " + c.key + "\n" + WALK;
        const Run r = runScript(o, folder, script, 60.0);
        // These three texts are printed along the walk. If the run ends before one of them is
        // printed, its place shows "?", which tells how far it got.
        const std::string texts = printed(r.out, "ui.SelectDifficultyPanelScript/m_NormalButtonPercentageText.text") +
                                  ", " + printed(r.out, "ui.SelectLayoutPanelScript/m_NormalButtonClearedNumText.text") +
                                  ", " + printed(r.out, "ui.SelectLevelPanelScript/m_LevelNumText.text");
        // The pause panel shows the bottom banner unless the ad-free hour runs.
        std::string ads = "?";
        // Anything other than "1" leaves "?", so a run that never reached its last line isn't
        // mistaken for an ad-free one.
        if (printed(r.out, "ads.initialised") == "1") {
            ads = printed(r.out, "ads.banner2.visible") == "1" ? "banner shown" : "ad-free";
        }
        std::string run = r.how();
        if (r.undefinedBehaviour()) run += ", undefined behaviour reported";
        std::printf("| `%s` | %s | %s | %s | %s | %s |\n", c.file, shown(c.bytes).c_str(),
                    printed(r.out, c.key).c_str(), texts.c_str(), ads.c_str(), run.c_str());
    }
}

// ---------------------------------------------------------------------------------------------
// Things in place of a save file, and a file-size limit.

struct PlantCase {
    // Goes into the table as it stands, so it may hold Markdown.
    const char* what;
    // Makes the folder's odd entry; `outside` is a file beyond the data folder.
    std::function<void(const std::string& data, const std::string& outside)> plant;
};

void plants(const Options& o) {
    // Two of these never finish by themselves: /dev/zero has no end, and opening a FIFO for
    // reading normally waits for a writer. The time and memory limits of the run turn such cases
    // into a table row.
    const PlantCase cases[] = {
        {"`stage_num.tmp` a link to a file outside",
         [](const std::string& d, const std::string& out) { fs::create_symlink(out, d + "/stage_num.tmp"); }},
        {"`stage_num` a link to a file outside",
         [](const std::string& d, const std::string& out) { fs::create_symlink(out, d + "/stage_num"); }},
        {"`stage_num` a link to /dev/zero",
         [](const std::string& d, const std::string&) { fs::create_symlink("/dev/zero", d + "/stage_num"); }},
        {"`stage_num` a FIFO",
         [](const std::string& d, const std::string&) { ::mkfifo((d + "/stage_num").c_str(), 0600); }},
        {"`stage_num` a folder",
         [](const std::string& d, const std::string&) { fs::create_directory(d + "/stage_num"); }},
        {"`stage_num` a 2 GB file",
         [](const std::string& d, const std::string&) {
             writeFile(d + "/stage_num", BOM + "5");
             // Growing the file this way fills it with zero bytes after the four real ones,
             // without writing them out. The type is widened before the shift, since 2147483648
             // doesn't fit a 32-bit int.
             fs::resize_file(d + "/stage_num", uintmax_t{2} << 30);
         }},
        {"`stage_num` a 6 GB file",
         [](const std::string& d, const std::string&) {
             writeFile(d + "/stage_num", BOM + "5");
             // 6442450944 bytes, a size that no longer fits in 32 bits.
             fs::resize_file(d + "/stage_num", uintmax_t{6} << 30);
         }},
        {"`stage_num.tmp` left by a crash", [](const std::string& d, const std::string&) {
             writeFile(d + "/stage_num.tmp", BOM + "9");
         }},
    };
    std::printf("| In the data folder | Start-up | Loaded | Logged | After a save | Outside file | Leftovers |\n"
                "|---|---|---|---|---|---|---|\n");
    for (const PlantCase& c : cases) {
        TempFolder folder;
        const std::string data = folder.file("data");
        const std::string outside = folder.file("outside");
        fs::create_directory(data);
        // 77 differs from the 5 that the script saves. It shows up under "Loaded" if a link was
        // followed for reading, and its loss below shows that one was followed for writing.
        writeFile(outside, BOM + "77");
        c.plant(data, outside);
        // The value is printed before it is set, so the table shows what was loaded. The pause at
        // the end brings about the save.
        const std::string script = "data-dir " + data +
                                   "\nstart\nprint Global.stageNum_Normal_Normal\nset Global.stageNum_Normal_Normal 5\n"
                                   "app-pause\n";
        const Run r = runScript(o, folder, script, 60.0);
        std::string logged = "-";
        const size_t refused = r.err.find("could not load ");
        if (refused != std::string::npos) {
            // Takes the reason out of the message: in "could not load X: not a file; more" the
            // text starts two characters after the colon's position and stops before the
            // semicolon, giving "not a file".
            const size_t from = r.err.find(": ", refused) + 2;
            logged = "\"" + r.err.substr(from, r.err.find(';', from) - from) + "\"";
        }
        std::string after = "-";
        std::error_code ec;
        // Looks at the entry itself, not at what a link points to, so a link that survived the
        // save can be told from a regular file that replaced it. With the error code, a missing
        // entry doesn't throw.
        const fs::file_status st = fs::symlink_status(data + "/stage_num", ec);
        // After any other ending the column keeps its "-", as the save may not have been reached.
        if (r.exitCode == 0) {
            if (fs::is_symlink(st)) after = "`stage_num` is a link";
            else if (fs::is_regular_file(st)) after = "`stage_num` holds " + shown(readFile(data + "/stage_num"));
            else if (fs::is_directory(st)) after = "`stage_num` is still a folder";
            else after = "`stage_num` is something else";
        }
        const std::string outsideNow = readFile(outside) == BOM + "77" ? "untouched" : "**overwritten: " + shown(readFile(outside)) + "**";
        int leftovers = 0;
        for (const auto& entry : fs::directory_iterator(data, ec)) {
            // Matches ".tmp" anywhere in the name, so a temporary name with something added after
            // it counts as well.
            if (entry.path().filename().string().find(".tmp") != std::string::npos) ++leftovers;
        }
        char startUp[96];
        std::snprintf(startUp, sizeof startUp, "%s, %.2f s, %ld MB", r.how().c_str(), r.seconds, r.maxRssMb);
        std::printf("| %s | %s | %s | %s | %s | %s | %d |\n", c.what, startUp,
                    printed(r.out, "Global.stageNum_Normal_Normal").c_str(), logged.c_str(), after.c_str(),
                    outsideNow.c_str(), leftovers);
    }
    // A shell with `ulimit -f 0`: the first save meets the limit.
    TempFolder folder;
    // The last argument is the file-size limit in bytes. What the simulator prints still arrives,
    // since pipes aren't subject to it. A program that leaves SIGXFSZ at its default is ended by
    // the first write over the limit, and how() then names that signal.
    const Run r = runScript(o, folder, "data-dir " + folder.file("data") + "\nstart\napp-pause\nframes 60\nprint count.frames\n",
                            20.0, 0);
    std::printf("| (none; a file-size limit of 0) | %s | - | - | %s | - | - |\n", r.how().c_str(),
                r.err.find("File too large") != std::string::npos ? "EFBIG logged, play went on" : "-");
}

// ---------------------------------------------------------------------------------------------
// Kills in the middle of saves.

const char* const COUNTERS[] = {"Normal_Normal",     "Easy_Normal",       "MoreBricks_Normal",    "Hard_Normal",
                                "Normal_VeryEasy",   "Easy_VeryEasy",     "MoreBricks_VeryEasy",  "Hard_VeryEasy",
                                "Normal_ExtremelyEasy", "Easy_ExtremelyEasy", "MoreBricks_ExtremelyEasy",
                                "Hard_ExtremelyEasy"};
const char* const STAGE_FILES[] = {"stage_num",
                                   "stage_num_easy_mode",
                                   "stage_num_more_bricks_mode",
                                   "stage_num_hard_mode",
                                   "stage_num_special_item",
                                   "stage_num_easy_mode_special_item",
                                   "stage_num_more_bricks_mode_special_item",
                                   "stage_num_hard_mode_special_item",
                                   "stage_num_extremely_easy",
                                   "stage_num_easy_mode_extremely_easy",
                                   "stage_num_more_bricks_mode_extremely_easy",
                                   "stage_num_hard_mode_extremely_easy"};
// The other four files of a pause hold what this script never changes.
const std::map<std::string, std::string> FIXED_FILES = {{"control_type_index", BOM + "1"},
                                                        {"main_gamen_sound_button_flag", BOM + "1"},
                                                        {"last_played_difficulty", BOM + "0"},
                                                        {"last_played_layout", BOM + "2"}};

// Rounds of pauses, each saving the twelve stage counters with new seven-digit values.
std::string savingScript(const std::string& data, int first, int rounds) {
    std::string s = "data-dir " + data + "\nstart\n";
    for (int r = 0; r < rounds; ++r) {
        for (const char* counter : COUNTERS) {
            // All twelve counters get the same value within a round, and each round adds one.
            // Starting at 1000000 with 400 rounds, the last value is 1000399, so the length and
            // the first digit never change, as checkFolder() needs.
            s += "set Global.stageNum_" + std::string(counter) + " " + std::to_string(first + r) + "\n";
        }
        s += "app-pause\napp-resume\n";
    }
    return s;
}

// What one look at the data folder found. A file falls under only one of empty, broken and
// leftovers.
struct FolderCheck {
    int empty = 0;    // files of zero bytes
    int broken = 0;   // anything else that is not a whole value the game wrote
    int leftovers = 0;
    std::set<char> copies;  // whose values the stage files hold: '1' the first copy's, '5' the second's
};

FolderCheck checkFolder(const std::string& data) {
    FolderCheck check;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(data, ec)) {
        const std::string name = entry.path().filename().string();
        // Temporary files are counted by name and not opened: a half-written one is to be expected
        // after a kill and says nothing about the real files.
        if (name.find(".tmp") != std::string::npos) {
            ++check.leftovers;
            continue;
        }
        const std::string bytes = readFile(entry.path().string());
        // Kept apart from broken files, because a file cut to nothing and a file with wrong bytes
        // have columns of their own.
        if (bytes.empty()) {
            ++check.empty;
            continue;
        }
        const auto fixed = FIXED_FILES.find(name);
        // Files listed in FIXED_FILES must match byte for byte. Any other name is held to the form
        // of a stage counter: ten bytes, being the three of the mark and seven digits. The mark
        // with 1000399 passes; the same cut to 100039 is nine bytes and counts as broken.
        const bool whole = fixed != FIXED_FILES.end()
                               ? bytes == fixed->second
                               : bytes.size() == 10 && bytes.compare(0, 3, BOM) == 0 &&
                                     bytes.find_first_not_of("0123456789", 3) == std::string::npos;
        if (!whole) ++check.broken;
        // Index 3 is the first digit after the mark, which savingScript() keeps the same
        // throughout one copy's run.
        if (whole && fixed == FIXED_FILES.end()) check.copies.insert(bytes[3]);
    }
    return check;
}

// Each round starts the copies on one shared data folder, kills them after a random delay, checks
// the folder, starts the simulator once more and checks again. One call prints one table row.
void kills(const Options& o, int copies, int rounds) {
    // The same seed gives the same series of delays, and adding the number of copies gives the two
    // rows different ones. Where in a save a kill lands still depends on the machine's timing.
    std::mt19937 random(o.seed + static_cast<unsigned>(copies));
    // Start-up takes a few tens of milliseconds and a round of saves as long: kills land
    // anywhere from before the first save to well into the run.
    std::uniform_int_distribution<int> delayMicros(0, 400000);
    int runsWithEmpty = 0, runsWithBroken = 0, runsWithLeftovers = 0, emptyFiles = 0, brokenFiles = 0;
    int secondCopySaid = 0, lostAfterRestart = 0, mixed = 0;
    for (int round = 0; round < rounds; ++round) {
        TempFolder folder;
        const std::string data = folder.file("data");
        fs::create_directory(data);
        std::vector<Child> children;
        for (int c = 0; c < copies; ++c) {
            const std::string script = folder.file("copy" + std::to_string(c) + ".scn");
            // The first copy counts up from 1000000 and the second from 5000000, so the leading
            // digit tells who wrote a value. The 400 rounds are meant to outlast the delay.
            writeFile(script, savingScript(data, 1000000 + c * 4000000, 400));
            children.push_back(spawn(o, script, folder.path()));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        // All copies are signalled before any is waited for. With kill and finish in one loop, the
        // second copy could go on saving while the first is being collected.
        for (Child& c : children) ::kill(c.pid, SIGKILL);
        for (Child& c : children) {
            const Run r = finish(c, 30.0);
            if (r.err.find("another copy") != std::string::npos) ++secondCopySaid;
        }
        const FolderCheck check = checkFolder(data);
        // The comparison adds 0 or 1, so this counts runs, while emptyFiles adds up the files
        // themselves.
        runsWithEmpty += check.empty > 0;
        runsWithBroken += check.broken > 0;
        runsWithLeftovers += check.leftovers > 0;
        emptyFiles += check.empty;
        // More than one leading digit means that some stage files came from one copy and some from
        // the other. With a single copy this stays 0.
        mixed += check.copies.size() > 1;
        brokenFiles += check.broken;
        // The next start must find every value whole again, leftovers cleared.
        const Run again = runScript(o, folder, "data-dir " + data + "\nstart\n", 30.0);
        const FolderCheck after = checkFolder(data);
        // Counts a restart that didn't exit with 0 or that left a temporary name in the folder.
        if (again.exitCode != 0 || after.leftovers > 0) ++lostAfterRestart;
    }
    // The text built for the last column is a temporary that lives until printf has returned, so
    // passing its c_str() is fine.
    std::printf("| %s | %d | %d (%d files) | %d (%d files) | %d | %d | %d | %s |\n",
                copies == 1 ? "one copy" : "two copies at once", rounds, runsWithEmpty, emptyFiles, runsWithBroken,
                brokenFiles, mixed, runsWithLeftovers, lostAfterRestart,
                copies == 1 ? "-" : (std::to_string(secondCopySaid) + " of " + std::to_string(rounds)).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value but comes last matches none of the branches below and ends
        // in the usage message.
        const bool value = i + 1 < argc;
        if (a == "--sim" && value) o.sim = argv[++i];
        else if (a == "--kills" && value) o.kills = std::atoi(argv[++i]);
        else if (a == "--double-kills" && value) o.doubleKills = std::atoi(argv[++i]);
        else if (a == "--seed" && value) o.seed = static_cast<unsigned>(std::atoi(argv[++i]));
        else if (a == "--sanitized") o.sanitized = true;
        else if (a == "--memory-limit-mb" && value) o.memoryLimitMb = std::atol(argv[++i]);
        else {
            std::fprintf(stderr,
                         "usage: brickstorm-save-fuzz --sim PATH [--kills N] [--double-kills N] [--seed S] [--sanitized]\n"
                         "                            [--memory-limit-mb M]\n");
            return 2;
        }
    }
    // Checked before anything is printed, so a wrong path gives one message instead of tables in
    // which each run ends with exit 127.
    if (o.sim.empty() || ::access(o.sim.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "brickstorm-save-fuzz: --sim must name the brickstorm-sim program\n");
        return 2;
    }
    std::printf("### Contents\n\n");
    contents(o);
    std::printf("\n### In place of a save file\n\n");
    plants(o);
    std::printf("\n### Kills during saves\n\n");
    // The heading is printed here and not in kills(), because the two calls below each add one row
    // to the same table.
    std::printf("| Copies | Kills | Runs with an empty file | Runs with another broken file | Runs mixing both copies' "
                "values | Runs with leftovers | Leftovers kept by the next start | Second copy said so |\n"
                "|---|---|---|---|---|---|---|---|\n");
    kills(o, 1, o.kills);
    kills(o, 2, o.doubleKills);
    // What the runs showed is in the tables only; the exit status doesn't depend on it.
    return 0;
}
