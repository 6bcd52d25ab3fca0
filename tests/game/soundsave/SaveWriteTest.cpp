/*
 * These tests set values in a running game, trigger one of its saves and compare the bytes or the
 * names of the files that appear in a temporary folder. A setting belongs to a writer, and the
 * stage clear, the application pause and the ad-free hour each write a separate group of files.
 * Two tests go on to load what was written, one within the same run and one after a restart.
 */
#include <gtest/gtest.h>

#include <memory>

#include "GameRun.h"
#include "game/SaveController/SaveController.h"

namespace {

using Writer = SavedSetting::Writer;

// Calls the save of each group in turn, so a loop over the settings need not know which one writes
// the file it is about to check.
void saveAll() {
    SaveController::instance().saveGameData();
    SaveController::instance().saveGameData2();
    SaveController::instance().saveOneHourAdFreeRewardReceivedTime();
}

TEST(SaveWrite, ALifeCountOf12IsStoredAsFiveBytes) {
    TempFolder folder;
    GameRun game(folder.path());
    // Written after the start, so the game has not loaded it. It is 3 + 10 = 13 bytes long; a save
    // that did not shorten the file would leave old digits behind the new 12.
    writeBytes(folder.file("main_gamen_life_num"), BOM + "123456789\n");  // a longer old file
    savedSetting("main_gamen_life_num").set(12);
    SaveController::instance().saveGameData();
    EXPECT_EQ(readBytes(folder.file("main_gamen_life_num")), std::string("\xEF\xBB\xBF\x31\x32"));
}

TEST(SaveWrite, EveryValueWrittenIsReadBackTheSame) {
    const int64_t values32[] = {0, 7, -1, 500, 2147483647, -2147483648LL};
    // The smallest 64-bit value is spelled as a subtraction because its digits without the sign do
    // not fit in a long long.
    const int64_t valuesAdFree[] = {0, 1767225600, 9223372036854775807LL, -9223372036854775807LL - 1};
    TempFolder folder;
    auto game = std::make_unique<GameRun>(folder.path());
    for (const SavedSetting& s : savedSettings()) {
        // Values beyond 32 bits are kept for the ad-free time, since the other settings refuse
        // them when loading.
        const bool wide = s.writer == Writer::AD_FREE;
        const int64_t* begin = wide ? valuesAdFree : values32;
        const size_t count = wide ? std::size(valuesAdFree) : std::size(values32);
        for (size_t i = 0; i < count; ++i) {
            const int64_t value = begin[i];
            // Lives below 0 come back as 3 by design; the others are taken as they stand.
            const int64_t expected = s.fileName == "main_gamen_life_num" && value < 0 ? 3 : value;
            s.set(value);
            saveAll();
            // The file holds the value exactly as set, even -1 lives; the correction to 3 happens
            // in the load below.
            EXPECT_EQ(readBytes(folder.file(s.fileName)), BOM + std::to_string(value)) << s.fileName;
            s.set(s.defaultValue == 0 ? 1 : 0);  // so a load that does nothing is seen
            SaveController::instance().restoreGameData();
            EXPECT_EQ(s.get(), expected) << s.fileName << " " << value;
        }
    }
}

TEST(SaveWrite, EachSaveWritesExactlyItsOwnFiles) {
    struct Case {
        const char* what;
        std::function<void(GameRun&)> save;
        std::set<std::string> files;
    };
    const Case cases[] = {
        {"stage clear", [](GameRun&) { SaveController::instance().saveGameData(); },
         fileNamesWrittenBy(Writer::CLEAR)},
        {"application pause", [](GameRun& g) { g.engine.pauseApp(true); }, fileNamesWrittenBy(Writer::PAUSE)},
        {"ad-free hour", [](GameRun&) { SaveController::instance().saveOneHourAdFreeRewardReceivedTime(); },
         fileNamesWrittenBy(Writer::AD_FREE)},
        {"application resume", [](GameRun& g) { g.engine.pauseApp(false); }, {}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        GameRun game(folder.path());
        c.save(game);
        EXPECT_EQ(filesIn(folder.path()), c.files) << c.what;
        game.engine.quitApp();
        EXPECT_EQ(filesIn(folder.path()), c.files) << "quitting after " << c.what << " writes nothing";
    }
    // Fixed counts, so a setting that slips from one group to another is noticed even if the name
    // sets above move along with it.
    EXPECT_EQ(fileNamesWrittenBy(Writer::CLEAR).size(), 13u);
    EXPECT_EQ(fileNamesWrittenBy(Writer::PAUSE).size(), 16u);
}

TEST(SaveWrite, TheDataFolderIsMadeWhenMissing) {
    TempFolder folder;
    const std::string data = folder.file("app/files");
    GameRun game(data);
    game.engine.pauseApp(true);
    EXPECT_EQ(filesIn(data), fileNamesWrittenBy(Writer::PAUSE));
}

TEST(SaveWrite, ProgressSurvivesARestart) {
    TempFolder folder;
    auto game = std::make_unique<GameRun>(folder.path());
    // Distinct values, so a file read into the wrong owner shows.
    int64_t next = 11;
    for (const SavedSetting& s : savedSettings()) s.set(next++);
    savedSetting("one_hour_ad_free_reward_received_time").set(1767229200);
    // Sound is on by default, so a 0 that comes back after the restart can only have come from the
    // file.
    savedSetting("main_gamen_sound_button_flag").set(0);
    savedSetting("control_type_index").set(0);
    std::vector<int64_t> before;
    for (const SavedSetting& s : savedSettings()) before.push_back(s.get());

    SaveController::instance().saveGameData();
    SaveController::instance().saveOneHourAdFreeRewardReceivedTime();
    game->engine.pauseApp(true);
    game->engine.quitApp();
    // The first game must be gone before the next is built. Assigning straight from make_unique
    // would construct the second while the first still holds the folder, and the second would then
    // play without saving.
    game.reset();

    game = std::make_unique<GameRun>(folder.path());
    for (size_t i = 0; i < savedSettings().size(); ++i) {
        EXPECT_EQ(savedSettings()[i].get(), before[i]) << savedSettings()[i].fileName;
    }
}

}  // namespace
