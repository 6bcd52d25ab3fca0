// The format check that stands between a stage file and the build.
#include "StageFileCheck.h"
#include "brickstorm/StageData.h"

#include <gtest/gtest.h>

#include <set>

// The 14 legend characters and 4 filling dots make up the 3 rows of 6.
TEST(StageFileCheck, AcceptsAWellFormedGridWithEveryLegendCharacter) {
    EXPECT_TRUE(StageFiles::checkStageText(".,1234\n56789#\nRL....\n", 3, 6).empty());
}

TEST(StageFileCheck, PointsAtTheFirstProblem) {
    struct Case {
        const char* what;
        const char* text;
        int line, column;
        const char* message;
    };
    // Grids of 2 rows by 3 cells.
    const Case cases[] = {
        {"short row", "..\n...\n", 1, 3, "row has 2 cells, expected 3"},
        {"long row", "...\n....\n", 2, 4, "row has 4 cells, expected 3"},
        {"foreign character", "...\n.x.\n", 2, 2, "'x' is not a legend character"},
        {"lower-case legend letter", "r..\n...\n", 1, 1, "'r' is not a legend character"},
        {"space", "...\n. .\n", 2, 2, "' ' is not a legend character"},
        {"tab", ".\t.\n...\n", 1, 2, "tab is not a legend character"},
        {"Windows line ends", "...\r\n...\r\n", 1, 4, "carriage return"},
        {"non-ASCII byte", "..\xC3\n...\n", 1, 3, "byte 0xC3"},
        {"no newline at the end", "...\n...", 2, 4, "no newline at its end"},
        {"missing row", "...\n", 2, 1, "only 1 rows, expected 2"},
        {"extra row", "...\n...\n...\n", 3, 1, "extra line"},
        {"blank line at the end", "...\n...\n\n", 3, 1, "extra line"},
        {"empty file", "", 1, 1, "file is empty"},
    };
    // Lines and columns count from 1. A short row is reported at its first missing cell, so 2
    // cells give column 3, and a long one at its first surplus cell, so 4 cells where 3 belong
    // give column 4.
    for (const auto& c : cases) {
        const auto found = StageFiles::checkStageText(c.text, 2, 3);
        // Fatal, because the checks below read the first entry.
        ASSERT_FALSE(found.empty()) << c.what;
        // Only the first problem is compared. A text may have more, such as the carriage return in
        // both rows of the Windows case.
        EXPECT_EQ(found[0].line, c.line) << c.what;
        EXPECT_EQ(found[0].column, c.column) << c.what;
        EXPECT_NE(found[0].message.find(c.message), std::string::npos) << c.what << ": " << found[0].message;
    }
}

TEST(StageFileCheck, EmbedderAndGameReadTheLegendAlike) {
    // The embedder lets through exactly the characters the game can decode, to the same codes.
    for (int i = 0; i < 256; ++i) {
        const char ch = static_cast<char>(i);
        EXPECT_EQ(StageFiles::legendCode(ch), StageData::cellCode(ch)) << i;
        const int code = StageFiles::legendCode(ch);
        // Characters outside the legend have no code to turn back. For the others the round trip
        // fails if two characters share a code.
        if (code >= 0) {
            EXPECT_EQ(StageFiles::legendChar(code), ch) << i;
        }
    }
}

TEST(StageFileCheck, ListsEveryFileTheGameNeeds) {
    const auto files = StageFiles::allStageFiles();
    std::set<std::string> paths;
    for (const auto& f : files) paths.insert(f.relativePath);
    // Four sets of 108 designs and the main menu make 433. The set merges equal paths, so a
    // repeated path cannot stand in for a missing one.
    EXPECT_EQ(paths.size(), 433u);
    for (const char* p : {"normal/000.txt", "easy/107.txt", "hard/044.txt", "more_bricks/000.txt", "main_menu.txt"})
        EXPECT_TRUE(paths.count(p)) << p;
    for (const auto& f : files) {
        // The main menu has the coarse 50 by 45 grid, so only the more_bricks folder differs.
        const bool fine = f.folder == "more_bricks";
        EXPECT_EQ(f.rows, fine ? 100 : 50) << f.relativePath;
        EXPECT_EQ(f.columns, fine ? 91 : 45) << f.relativePath;
    }
}
