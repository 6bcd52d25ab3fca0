// The player's stages on disk: kept and read back, a damaged file skipped with a line and left
// on disk, never written over, at most 100 stages, and nothing on disk without a stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "../soundsave/GameRun.h"
#include "game/GameControllerScript.h"
#include "game/MyStages/StageCheck.h"

namespace {

// Looked up anew at every call, so after a restart in the same test it gives the store of the new
// game. Each call is made while a GameRun is alive.
MyStageStore& store() { return GC::m_GameController->m_MyStages.store(); }

// Row 10 holds 35 cells of the given code and row 12 one unbreakable cell. Stages made with
// different codes have different grids, which lets the tests tell them apart.
StageGrid sampleGrid(int8_t code) {
    StageGrid grid;
    for (int c = 5; c < 40; ++c) grid.set(10, c, code);
    grid.set(12, 22, StageGrid::UNBREAKABLE);
    return grid;
}

std::string stageFile(TempFolder& folder, const std::string& name) { return folder.file("my_stages/" + name); }

TEST(MyStageStore, KeepsStagesAcrossStartsWithTheirNamesAndChecks) {
    TempFolder folder;
    {
        // The inner block ends this game before the folder is read and a second game is started on
        // it.
        GameRun game(folder.path());
        EXPECT_EQ(store().add("FIRST", sampleGrid(1)), 0);
        // An empty name is replaced by a numbered one. The number is not taken from the slot: slot
        // 1 gets "STAGE 1" here, while slot 99 gets "STAGE 100" when all the stages are unnamed.
        EXPECT_EQ(store().add("", sampleGrid(2)), 1);
        // A copy: the check is filled in here and reaches the store through save.
        MyStage checked = *store().find(1);
        checked.check.verdict = StageCheckResult::Verdict::CLEARABLE;
        checked.check.seeds = 5;
        checked.check.cleared = 5;
        checked.check.medianFrames = 3600;
        checked.check.slowestFrames = 7200;
        // The hash ties the check to this very grid; canGiveCode goes back to false when the grid
        // no longer matches it.
        checked.check.gridHash = StageCheck::gridHash(checked.grid);
        ASSERT_TRUE(store().save(checked));
        EXPECT_TRUE(game.logLines(true).empty());
    }
    EXPECT_EQ(readBytes(stageFile(folder, "000.txt")), sampleGrid(1).toText());
    GameRun again(folder.path());
    ASSERT_EQ(store().stages().size(), 2u);
    EXPECT_EQ(store().stages()[0].name, "FIRST");
    EXPECT_EQ(store().stages()[0].grid, sampleGrid(1));
    // This stage was added and never checked, so it has no code to give after the restart either.
    EXPECT_FALSE(store().stages()[0].canGiveCode());
    EXPECT_EQ(store().stages()[1].name, "STAGE 1");
    EXPECT_TRUE(store().stages()[1].canGiveCode());
    EXPECT_EQ(store().stages()[1].check.slowestFrames, 7200);
    // An edit after the check: the check no longer covers the grid.
    MyStage edited = store().stages()[1];
    // The cell was empty in the sample, so the copy's grid now differs from the one its stored
    // hash was made from.
    edited.grid.set(0, 0, 3);
    EXPECT_FALSE(edited.canGiveCode());
    EXPECT_TRUE(again.logLines(true).empty());
}

TEST(MyStageStore, SkipsADamagedStageWithALineAndNeverWritesOverIt) {
    TempFolder folder;
    {
        GameRun game(folder.path());
        // Slots 0 to 3, each with a grid in a .txt file and a record in a .rec file; each is
        // damaged in its own way below.
        for (int k = 0; k < 4; ++k) store().add("S" + std::to_string(k), sampleGrid(static_cast<int8_t>(1 + k)));
    }
    // A row takes 45 cells and a line break, 46 characters, so substr(46) drops the first row
    // whole and 44 dots take its place.
    const std::string shortRow = std::string(44, '.') + "\n" + sampleGrid(1).toText().substr(46);
    struct Damage {
        const char* name;
        std::string file;
        std::string bytes;
        std::string logged;
    };
    // The entries stand in slot order, the order in which the errors are expected. For slot 2 the
    // record alone is damaged: its grid file is whole, and the stage must still be skipped.
    const std::vector<Damage> damages = {
        {"a row short of a cell", "000.txt", shortRow, "line 1 has 44 cells, not 45"},
        {"a character outside the legend", "001.txt", "x" + sampleGrid(2).toText().substr(1), "not a legend character"},
        {"a record with a check out of range", "002.rec",
         "BRICKSTORM MY STAGE 1\nNAME S2\nCHECK 1 5 6 0 0 0\n", "the check is not one the game records"},
        {"a grid far too long", "003.txt", std::string(20000, '.'), "larger than"},
    };
    for (const Damage& d : damages) writeBytes(stageFile(folder, d.file), d.bytes);
    // Slot 1 now lacks its record besides having a bad grid, and must still give one line in the
    // log, about the grid.
    std::filesystem::remove(stageFile(folder, "001.rec"));
    GameRun game(folder.path());
    EXPECT_TRUE(store().stages().empty());
    const std::vector<std::string> errors = game.logLines(true);
    // This has to stop the test on a mismatch, since the loop below indexes errors by the position
    // in damages.
    ASSERT_EQ(errors.size(), damages.size());
    for (size_t k = 0; k < damages.size(); ++k) {
        SCOPED_TRACE(damages[k].name);
        EXPECT_NE(errors[k].find(damages[k].logged), std::string::npos) << errors[k];
        EXPECT_NE(errors[k].find("left as they are"), std::string::npos) << errors[k];
        // Read after the start that refused the files, so it shows that loading did not rewrite
        // them.
        EXPECT_EQ(readBytes(stageFile(folder, damages[k].file)), damages[k].bytes);
    }
    // A new stage goes past the damaged ones.
    EXPECT_EQ(store().add("NEW", sampleGrid(6)), 4);
    // The new stage took slot 4 although the list of stages was empty: a free slot is judged by
    // what is on disk, so the damaged file in slot 0 keeps its bytes.
    EXPECT_EQ(readBytes(stageFile(folder, "000.txt")), shortRow);
}

TEST(MyStageStore, HoldsAHundredStagesAndNoMore) {
    TempFolder folder;
    GameRun game(folder.path());
    // Slots are handed out in order, 0 to 99.
    for (int k = 0; k < MyStageStore::MAX_STAGES; ++k) ASSERT_EQ(store().add("", sampleGrid(1)), k);
    EXPECT_TRUE(store().full());
    // A full store answers -1 in place of a slot.
    EXPECT_EQ(store().add("", sampleGrid(2)), -1);
    EXPECT_EQ(store().stages().back().name, "STAGE 100");
    // Deleting one frees its place for the next.
    ASSERT_TRUE(store().remove(42));
    // Both files of the slot have to go, the grid and its record.
    EXPECT_FALSE(std::filesystem::exists(stageFile(folder, "042.txt")));
    EXPECT_FALSE(std::filesystem::exists(stageFile(folder, "042.rec")));
    // The gap is filled: the new stage gets the freed slot 42.
    EXPECT_EQ(store().add("AGAIN", sampleGrid(3)), 42);
    // Slots end at 99, so there is no stage 100 to remove.
    EXPECT_FALSE(store().remove(100));
}

TEST(MyStageStore, WritesNothingWithoutAStageAndClearsCutShortWrites) {
    TempFolder folder;
    { GameRun game(folder.path()); }
    // A start alone does not create the folder.
    EXPECT_FALSE(std::filesystem::exists(folder.file("my_stages")));
    {
        GameRun game(folder.path());
        store().add("ONE", sampleGrid(1));
    }
    // Taken before the leftovers are planted, so it holds just the files of a properly saved
    // stage.
    const std::set<std::string> kept = filesIn(folder.file("my_stages"));
    // Two forms of leftover are tried, with and without a suffix after ".tmp". Both begin with a
    // stage's file name, which "notes.txt.tmp" does not, and that one has to stay.
    writeBytes(stageFile(folder, "000.txt.tmp.x7Yq2Z"), "..");
    writeBytes(stageFile(folder, "000.rec.tmp"), "..");
    writeBytes(stageFile(folder, "notes.txt.tmp"), "the player's");
    GameRun again(folder.path());
    std::set<std::string> expected = kept;
    expected.insert("notes.txt.tmp");
    EXPECT_EQ(filesIn(folder.file("my_stages")), expected);
}

}  // namespace

namespace {

// A checker that the bot's verdict is known for: every seed cleared in a minute.
class ClearingChecker : public StageChecker {
public:
    void start(const StageGrid&, int seeds) override { m_Seeds = seeds; }
    // Finished from the outset, yet StageCheck still reports RUNNING after start; it takes a frame
    // of the engine to fetch the result.
    bool finished() const override { return true; }
    int seedsDone() const override { return m_Seeds; }
    StageCheckResult result() const override {
        StageCheckResult r;
        r.verdict = StageCheckResult::Verdict::CLEARABLE;
        // All seeds count as cleared, however many StageCheck asks for; the record checked below
        // shows 5.
        r.seeds = r.cleared = m_Seeds;
        r.medianFrames = r.slowestFrames = 3600;
        return r;
    }
    void cancel() override {}

private:
    int m_Seeds = 0;
};

TEST(MyStageStore, OnlyTheGridACheckClearedGivesACode) {
    TempFolder folder;
    GameRun game(folder.path());
    MyStages& stages = GC::m_GameController->m_MyStages;
    // Replacing the checker makes the verdict certain and spares the test a real simulation.
    stages.check().setChecker(std::make_unique<ClearingChecker>());
    const int slot = store().add("CHECKED", sampleGrid(2));
    ASSERT_EQ(stages.check().start(sampleGrid(2)), StageCheck::Status::RUNNING);
    // One step of the engine is enough to bring the check from RUNNING to DONE.
    game.engine.step();
    ASSERT_EQ(stages.check().status(), StageCheck::Status::DONE);
    // A check of one grid is not recorded on a stage of another.
    const int other = store().add("OTHER", sampleGrid(3));
    // The finished check is of sampleGrid(2), while this slot holds sampleGrid(3), so nothing may
    // be recorded.
    EXPECT_FALSE(stages.recordCheck(other));
    EXPECT_FALSE(store().find(other)->canGiveCode());
    ASSERT_TRUE(stages.recordCheck(slot));
    EXPECT_TRUE(store().find(slot)->canGiveCode());
    // Written: the next start knows it.
    EXPECT_NE(readBytes(stageFile(folder, MyStageStore::recordFileName(slot))).find("CHECK 1 5 5 3600 3600 "),
              std::string::npos);
    // A stage with nothing to break is checked at once, and gives no code.
    MyStage edited = *store().find(slot);
    // The copy still carries the good check of the old grid. Saving it must not let the new grid
    // give a code on the strength of that check.
    edited.grid = StageGrid();
    edited.grid.set(0, 0, StageGrid::UNBREAKABLE);
    ASSERT_TRUE(store().save(edited));
    EXPECT_FALSE(store().find(slot)->canGiveCode());
    // DONE straight from start, with no frame in between: no seed has to be played when there is
    // nothing to break.
    ASSERT_EQ(stages.check().start(edited.grid), StageCheck::Status::DONE);
    ASSERT_TRUE(stages.recordCheck(slot));
    EXPECT_EQ(store().find(slot)->check.verdict, StageCheckResult::Verdict::NO_BREAKABLE);
    // Now the check does cover the grid, but its verdict is not CLEARABLE, and both are needed for
    // a code.
    EXPECT_FALSE(store().find(slot)->canGiveCode());
}

}  // namespace
