/*
 * These tests put bytes of their own choosing into a fresh temporary folder, start a game on that
 * folder and read the settings back. The bytes must be on disk before the GameRun is built,
 * because starting the game is what loads them. The two first-start tests cover absent files, the
 * parameterized LoadedValue suite covers what one file's text turns into, and the last two follow
 * the log and a file that yields no text. A bad file is expected to cost just its own value, which
 * falls back to the default.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>

#include "GameRun.h"
#include "game/SaveController/SaveController.h"

namespace {

TEST(SaveLoad, FirstStartWithAnEmptyFolderGivesEveryDefault) {
    TempFolder folder;
    GameRun game(folder.path());
    for (const SavedSetting& s : savedSettings()) EXPECT_EQ(s.get(), s.defaultValue) << s.fileName;
    // Although no save file exists here, the log is expected to mention this just once: the
    // ad-free time reports its absence and the other settings stay quiet.
    EXPECT_EQ(game.countLog("ad free no file"), 1);
    EXPECT_TRUE(filesIn(folder.path()).empty()) << "start-up writes nothing";
}

// Here even the parents of the data folder are missing, so the load has to cope with a path that
// cannot be listed or opened.
TEST(SaveLoad, FirstStartWithoutAnyFolderGivesEveryDefault) {
    TempFolder folder;
    GameRun game(folder.file("not/made/yet"));
    for (const SavedSetting& s : savedSettings()) EXPECT_EQ(s.get(), s.defaultValue) << s.fileName;
}

struct LoadCase {
    const char* fileName;
    std::string bytes;
    int64_t expected;
};

// GoogleTest finds this by its name and argument type when it describes a parameter, so it has to
// stay in the namespace of LoadCase. Bytes outside printable ASCII are escaped, which makes a byte
// order mark visible: 0xEF gives 14 and 15, printed as \xEF.
void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.fileName << " holding \"";
    // The unsigned type matters: where plain char is signed, 0xEF would be negative and the shift
    // below would index before the start of the digit table.
    for (unsigned char ch : c.bytes) {
        if (ch >= 0x20 && ch < 0x7F) {
            *out << ch;
        } else {
            static const char* hex = "0123456789ABCDEF";
            *out << "\\x" << hex[ch >> 4] << hex[ch & 15];
        }
    }
    *out << "\"";
}

// Each case starts from the other files absent, so a value can only come from its own file.
class LoadedValue : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadedValue, IsTheFilesNumberOrTheDefault) {
    const LoadCase& c = GetParam();
    TempFolder folder;
    writeBytes(folder.file(c.fileName), c.bytes);
    GameRun game(folder.path());
    EXPECT_EQ(savedSetting(c.fileName).get(), c.expected);
}

// The mark in front is optional and commas are dropped wherever they stand, so "1,2,3,4" is 1234.
// A number one past the 32-bit range gives the default and is not clamped. The size limit counts
// the mark too: 3 + 60 + 1 = 64 bytes still load, 3 + 61 + 1 = 65 do not.
INSTANTIATE_TEST_SUITE_P(
    Texts, LoadedValue,
    testing::Values(
        LoadCase{"stage_num", BOM + "1,234", 1234}, LoadCase{"stage_num", BOM + "1,2,3,4", 1234},
        LoadCase{"stage_num", BOM + " 7 ", 7}, LoadCase{"stage_num", BOM + "7\n", 7},
        LoadCase{"stage_num", BOM + "\t-7\r\n", -7}, LoadCase{"stage_num", BOM + "+7", 7},
        LoadCase{"stage_num", "42", 42}, LoadCase{"stage_num", "1,234", 1234}, LoadCase{"stage_num", " 7 ", 7}, LoadCase{"stage_num", BOM + "2147483647", 2147483647},
        LoadCase{"stage_num", BOM + "-2147483648", -2147483648LL},
        // Malformed: the default, 0 for a stage file, 3 for the lives.
        LoadCase{"stage_num", "", 0}, LoadCase{"stage_num", BOM, 0}, LoadCase{"stage_num", BOM + "abc", 0},
        LoadCase{"stage_num", BOM + "7x", 0}, LoadCase{"stage_num", BOM + "1 2", 0},
        LoadCase{"stage_num", BOM + "--5", 0}, LoadCase{"stage_num", BOM + "+-5", 0},
        LoadCase{"stage_num", BOM + "+", 0}, LoadCase{"stage_num", BOM + "2147483648", 0},
        LoadCase{"stage_num", BOM + "-2147483649", 0}, LoadCase{"stage_num", BOM + "99999999999999999999", 0},
        LoadCase{"main_gamen_life_num", BOM + "abc", 3},
        // A save file is at most 64 bytes, white space and commas included.
        LoadCase{"stage_num", BOM + std::string(60, ' ') + "7", 7}, LoadCase{"stage_num", BOM + std::string(61, ' ') + "7", 0},
        // Bounds: only the lives have one, and only below.
        LoadCase{"main_gamen_life_num", BOM + "-1", 3}, LoadCase{"main_gamen_life_num", BOM + "0", 0},
        LoadCase{"main_gamen_life_num", BOM + "99", 99}, LoadCase{"stage_num_hard_mode_extremely_easy", BOM + "-1", -1},
        LoadCase{"could_play_stage_num_max_more_bricks_mode", BOM + "500", 500},
        LoadCase{"last_played_layout", BOM + "", 2}, LoadCase{"last_played_layout", BOM + "0", 0},
        LoadCase{"main_gamen_sound_button_flag", BOM + "2", 2}, LoadCase{"main_gamen_sound_button_flag", "x", 1},
        LoadCase{"control_type_index", BOM + "0", 0},
        // The ad-free time is the one 64-bit value.
        LoadCase{"one_hour_ad_free_reward_received_time", BOM + "9,999,999,999", 9999999999LL},
        LoadCase{"one_hour_ad_free_reward_received_time", BOM + "9223372036854775808", 0}));

TEST(SaveLoad, AdFreeTimeLogsTheTextReadAndWhetherTheDefaultWasTaken) {
    struct Case {
        const char* bytes;  // null: no file
        // The expected lines in the order they are logged. Text that is present but no number
        // gives two: the text itself, then the same message as for an absent file.
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {nullptr, {"ad free no file"}},
        {"\xEF\xBB\xBF" "1,767,225,600", {"ad free: 1767225600"}},
        {"\xEF\xBB\xBF" "soon", {"ad free: soon", "ad free no file"}},
        {"", {"ad free: ", "ad free no file"}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        // Null and the empty string are different cases: the second still creates a file, and its
        // empty text is logged before the default is taken.
        if (c.bytes != nullptr) writeBytes(folder.file("one_hour_ad_free_reward_received_time"), c.bytes);
        GameRun game(folder.path());
        std::vector<std::string> adFreeLines;
        for (const std::string& line : game.logLines(false)) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            if (line.rfind("ad free", 0) == 0) adFreeLines.push_back(line);
        }
        EXPECT_EQ(adFreeLines, c.lines) << (c.bytes ? c.bytes : "(no file)");
    }
}

TEST(SaveLoad, AFileThatCannotBeReadGivesTheDefaultAndTheOthersStillLoad) {
    TempFolder folder;
    std::filesystem::create_directory(folder.file("main_gamen_life_num"));  // opens, but no text
    writeBytes(folder.file("stage_num"), BOM + "5");
    GameRun game(folder.path());
    EXPECT_EQ(savedSetting("main_gamen_life_num").get(), 3);
    EXPECT_EQ(savedSetting("stage_num").get(), 5);
}

}  // namespace
