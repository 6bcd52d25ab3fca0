// The designs whose every cell is fixed in advance, checked cell by cell.
#include "StageGrids.h"

#include <gtest/gtest.h>

#include <sstream>

using StageData::Set;

namespace {

// Expected grids use ANY_BLOCK where any breakable block that counts for the clear will do.
constexpr int ANY_BLOCK = -1;

// A grid of codes stored row after row, with every cell 0 until a test writes to it. Cells a test
// leaves alone are therefore expected to be 0 and are compared as strictly as the rest. Neither
// set() nor row() checks its bounds.
struct Expected {
    int rows, columns;
    std::vector<int> cells;
    Expected(int r, int c) : rows(r), columns(c), cells(static_cast<std::size_t>(r * c), 0) {}
    void set(int r, int c, int code) { cells[static_cast<std::size_t>(r * columns + c)] = code; }
    // Both ends are included: row(35, 0, 3, 20) writes the four cells in columns 0 to 3.
    void row(int r, int c0, int c1, int code) {
        for (int c = c0; c <= c1; ++c) set(r, c, code);
    }
};

// Lists the first differing cells, so a failure says where the design went wrong.
std::string differences(const StageGrid& actual, const Expected& expected) {
    // Shapes are compared first because the loops below index both grids by the expected one's
    // rows and columns.
    if (actual.rows != expected.rows || actual.columns != expected.columns ||
        actual.cells.size() != expected.cells.size())
        return "size differs";
    std::ostringstream out;
    int shown = 0, total = 0;
    for (int r = 0; r < expected.rows; ++r)
        for (int c = 0; c < expected.columns; ++c) {
            const int want = expected.cells[static_cast<std::size_t>(r * expected.columns + c)];
            const int got = actual.at(r, c);
            // ANY_BLOCK hands the decision to countsForClear(); any other expected code, 0
            // included, must match exactly.
            const bool ok = want == ANY_BLOCK ? countsForClear(got) : got == want;
            if (ok) continue;
            ++total;
            // The first eight differences are spelled out, while `total` goes on counting the rest
            // for the summary.
            if (shown++ < 8) out << " [" << r << ", " << c << "] is " << got << " not " << want << ";";
        }
    // The empty string means equal, and it is what the tests compare with, so that a mismatch
    // prints its text.
    if (total == 0) return "";
    return std::to_string(total) + " cells differ:" + out.str();
}

// Codes of one band from its top row down. The tests stretch or repeat it through the index they
// use.
constexpr int BANDS[5] = {12, 4, 3, 2, 1};

}  // namespace

TEST(TellingDesigns, NormalFirstStageIsFourBandsOverAWallOpenAtTheLeft) {
    Expected e(50, 45);
    // Each band takes five rows and the next starts eight further down: rows 3 to 7, then 11 to
    // 15, with three empty rows between.
    for (int top : {3, 11, 19, 27})
        for (int i = 0; i < 5; ++i) e.row(top + i, 5, 44, BANDS[i]);
    e.row(35, 5, 44, 11);
    e.row(35, 0, 3, 20);
    EXPECT_EQ(differences(designGrid(Set::NORMAL, 0), e), "");
}

TEST(TellingDesigns, MoreBricksFirstStageIsFiveDoubleRowBandsOverAWall) {
    Expected e(100, 91);
    // Dividing by two gives each code two rows: from top 6, rows 6 and 7 get 12, rows 8 and 9 get
    // 4, and rows 14 and 15 get 1.
    for (int top : {6, 22, 38, 54, 70})
        for (int i = 0; i < 10; ++i) e.row(top + i, 9, 90, BANDS[i / 2]);
    e.row(86, 9, 90, 11);
    EXPECT_EQ(differences(designGrid(Set::MORE_BRICKS, 0), e), "");
}

TEST(TellingDesigns, Design044HoldsASingleBlockInEverySet) {
    Expected normal(50, 45);
    normal.set(3, 19, ANY_BLOCK);

    Expected fine(100, 91);
    fine.set(51, 42, ANY_BLOCK);

    Expected easy(50, 45);
    easy.row(21, 0, 44, 11);
    easy.set(27, 19, ANY_BLOCK);

    Expected hard(50, 45);
    for (int r : {4, 7, 10})
        for (int c : {19, 22, 25}) hard.set(r, c, 11);
    // Must come after the loops, which also write 11 to this middle cell of the three by three
    // pattern.
    hard.set(7, 22, ANY_BLOCK);

    EXPECT_EQ(differences(designGrid(Set::NORMAL, 44), normal), "");
    EXPECT_EQ(differences(designGrid(Set::MORE_BRICKS, 44), fine), "");
    EXPECT_EQ(differences(designGrid(Set::EASY, 44), easy), "");
    EXPECT_EQ(differences(designGrid(Set::HARD, 44), hard), "");
}

TEST(TellingDesigns, MainMenuIsTwentyRowsOfBandsOverEmptyRows) {
    Expected e(50, 45);
    // The remainder restarts the band every five rows, so rows 0, 5, 10 and 15 all get 12. Rows 20
    // to 49 stay 0.
    for (int r = 0; r < 20; ++r) e.row(r, 0, 44, BANDS[r % 5]);
    EXPECT_EQ(differences(mainMenuGrid(), e), "");
}
