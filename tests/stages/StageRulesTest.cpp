// Rules every shipped design must keep for the game to be playable.
#include "brickstorm/Catalogue.h"
#include "StageGrids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <string>

using StageData::Set;

namespace {

// Breakable blocks a ball can get to from the empty rows at the bottom, moving between
// 4-neighbours through anything but unbreakable blocks. Returns the unreachable ones as "[r, c]".
std::vector<std::string> unreachableBlocks(const StageGrid& g, int openRows) {
    // A breadth-first search that starts from all cells of the open rows at once. It takes those
    // rows to be empty without looking, and KeepsTheBottomRowsEmpty checks that on its own.
    // openRows must not exceed the number of rows.
    std::vector<char> seen(g.cells.size(), 0);
    std::deque<int> queue;
    for (int r = g.rows - openRows; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c) {
            seen[static_cast<std::size_t>(r * g.columns + c)] = 1;
            queue.push_back(r * g.columns + c);
        }
    while (!queue.empty()) {
        const int cell = queue.front();
        queue.pop_front();
        const int r = cell / g.columns, c = cell % g.columns;
        const int nr[4] = {r - 1, r + 1, r, r}, nc[4] = {c, c, c - 1, c + 1};
        for (int i = 0; i < 4; ++i) {
            if (nr[i] < 0 || nr[i] >= g.rows || nc[i] < 0 || nc[i] >= g.columns) continue;
            const int next = nr[i] * g.columns + nc[i];
            // Breakable blocks let the search through because a ball can clear them on its way.
            if (seen[static_cast<std::size_t>(next)] || g.at(nr[i], nc[i]) == 11) continue;
            // Marked when queued, not when taken out, so a cell with several visited neighbours
            // enters the queue once.
            seen[static_cast<std::size_t>(next)] = 1;
            queue.push_back(next);
        }
    }
    // Collected row by row from the top, which gives failure messages and the expected lists below
    // a fixed order.
    std::vector<std::string> out;
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.columns; ++c)
            if (isBreakableCode(g.at(r, c)) && !seen[static_cast<std::size_t>(r * g.columns + c)])
                out.push_back("[" + std::to_string(r) + ", " + std::to_string(c) + "]");
    return out;
}

// A tenth of the height in both grids: 10 of 100 rows, or 5 of 50.
int openRowsOf(Set set) { return set == Set::MORE_BRICKS ? 10 : 5; }

// What the first ball of a stage meets: it leaves the racket in the middle of the field almost
// straight up, inside the three middle columns. Returns the code of the lowest cell in its way
// that is not empty, 11 when an unbreakable block is there at the same height, 0 for none.
int firstShotMeets(const StageGrid& g) {
    // With 45 columns these are 21 to 23, and with 91 they are 44 to 46, counted from 0.
    const int left = g.columns / 2 - 1, right = g.columns / 2 + 1;
    for (int r = g.rows - 1; r >= 0; --r) {
        // Rows are scanned from the bottom up, and the first one with a block decides. Within a
        // row an unbreakable block wins even when a breakable one was seen before it; among
        // breakable ones the rightmost is returned.
        int met = 0;
        for (int c = left; c <= right; ++c) {
            const int code = g.at(r, c);
            if (code == 11) return 11;
            if (isBreakableCode(code)) met = code;
        }
        if (met != 0) return met;
    }
    return 0;
}

// Includes code 21, which breaks although it is not needed to clear a stage.
int breakableCount(const StageGrid& g) {
    return static_cast<int>(std::count_if(g.cells.begin(), g.cells.end(), isBreakableCode));
}

int unbreakableCount(const StageGrid& g) { return static_cast<int>(std::count(g.cells.begin(), g.cells.end(), 11)); }

// Builds a grid from rows written out in a test. The list must not be empty and the rows must be
// equally long, since the first one sets the width for all index arithmetic.
StageGrid tiny(std::vector<std::string> rows) {
    StageGrid g{static_cast<int>(rows.size()), static_cast<int>(rows[0].size()), {}};
    for (const auto& row : rows)
        for (char ch : row) g.cells.push_back(StageData::cellCode(ch));
    return g;
}

}  // namespace

TEST(StageData, EveryDesignHasTheSizeOfItsSet) {
    struct Case {
        Set set;
        int rows, columns;
    };
    const Case cases[] = {{Set::NORMAL, 50, 45}, {Set::EASY, 50, 45}, {Set::HARD, 50, 45}, {Set::MORE_BRICKS, 100, 91}};
    for (const auto& c : cases) {
        EXPECT_EQ(StageData::rows(c.set), c.rows) << setName(c.set);
        EXPECT_EQ(StageData::columns(c.set), c.columns) << setName(c.set);
        for (int d = 0; d < 108; ++d) {
            const char* text = StageData::designText(c.set, d);
            // Fatal, because strlen must not be given a null pointer.
            ASSERT_NE(text, nullptr) << setName(c.set) << " " << d;
            // The length equals the cell count exactly, 2250 or 9100, so the text holds no line
            // breaks between its rows.
            EXPECT_EQ(std::strlen(text), static_cast<std::size_t>(c.rows * c.columns)) << setName(c.set) << " " << d;
        }
        // The indexes just outside 0 to 107 give null instead of a neighbouring design.
        EXPECT_EQ(StageData::designText(c.set, -1), nullptr);
        EXPECT_EQ(StageData::designText(c.set, 108), nullptr);
    }
    ASSERT_NE(StageData::mainMenuText(), nullptr);
    EXPECT_EQ(std::strlen(StageData::mainMenuText()), 50u * 45u);
}

TEST(StageData, CellCodeFollowsTheLegend) {
    const std::pair<char, int> legend[] = {{'.', 0}, {',', 20}, {'1', 1}, {'2', 2}, {'3', 3}, {'4', 4}, {'5', 5},
                                           {'6', 6}, {'7', 7},  {'8', 8}, {'9', 9}, {'#', 11}, {'R', 12}, {'L', 21}};
    for (auto [ch, code] : legend) EXPECT_EQ(StageData::cellCode(ch), code) << ch;
    // '0' is left out although the other digits are cells, and ':' comes right after '9' in ASCII,
    // so both ends of the digit range are tried.
    for (char ch : {'0', ' ', 'r', 'l', 'x', '\n', '\r', '\0', ':'}) EXPECT_EQ(StageData::cellCode(ch), -1) << int(ch);
}

TEST(ReachabilityCheck, FindsBlocksSealedByUnbreakableWalls) {
    // Guards the checker itself: a rule that can never fail proves nothing.
    const StageGrid sealed = tiny({"#####", "#3#1#", "###.#", ".....", "....."});
    // The 3 at [1, 1] has walls on all four sides, while the 1 at [1, 3] is reached through the
    // gap below it. In the next grid a breakable 2 replaces the wall under the 3 and opens the
    // way.
    EXPECT_EQ(unreachableBlocks(sealed, 2), (std::vector<std::string>{"[1, 1]"}));
    const StageGrid behindBreakable = tiny({"#####", "#3#1#", "#2#1#", ".....", "....."});
    EXPECT_TRUE(unreachableBlocks(behindBreakable, 2).empty());
    const StageGrid diagonalGapOnly = tiny({"..#..", ".#3#.", "..#..", ".....", "....."});
    // The open cells touch the 3 only at its corners, and the search does not move diagonally.
    EXPECT_EQ(unreachableBlocks(diagonalGapOnly, 2), (std::vector<std::string>{"[1, 2]"}));
}

TEST(FirstShotCheck, SeesWhatTheMiddleColumnsMeetFirst) {
    // In order: a wall below a block, a block below a wall, blocks only outside the middle
    // columns, and a block and a wall side by side in one row.
    EXPECT_EQ(firstShotMeets(tiny({"..3..", ".###.", ".....", "....."})), 11);
    EXPECT_EQ(firstShotMeets(tiny({"..#..", "..3..", ".....", "....."})), 3);
    EXPECT_EQ(firstShotMeets(tiny({"3...3", ".....", ".....", "....."})), 0);
    EXPECT_EQ(firstShotMeets(tiny({".....", ".12#.", ".....", "....."})), 11);
}

TEST(StageSets, TheFirstBallMeetsABlockOutsideTheNormalSet) {
    // The normal set keeps its designs as they were; the fixed designs are what they are.
    for (Set set : {Set::EASY, Set::HARD, Set::MORE_BRICKS})
        for (int d = 0; d < 108; ++d) {
            // Design 44 is passed over in all three sets, design 0 only in the fine one.
            if (d == 44 || (d == 0 && set == Set::MORE_BRICKS)) continue;
            const int met = firstShotMeets(designGrid(set, d));
            EXPECT_TRUE(met != 0 && met != 11) << setName(set) << " " << d << " meets " << met;
        }
}

// Carries the set as its parameter, so each TEST_P below runs once for each entry of ALL_SETS.
class EachSet : public testing::TestWithParam<Set> {};

// The set's name becomes part of the test name. GoogleTest wants such names to be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stages, EachSet, testing::ValuesIn(ALL_SETS),
                         [](const testing::TestParamInfo<Set>& info) { return std::string(setName(info.param)); });

TEST_P(EachSet, UsesOnlyTheCodesOfTheStageSets) {
    // Narrower than the legend: 7, 8 and 21 decode correctly but do not belong in these sets, and
    // 20 is let through only in the first normal design.
    const std::set<int> allowed = {0, 1, 2, 3, 4, 5, 6, 9, 11, 12};
    for (int d = 0; d < 108; ++d) {
        const StageGrid g = designGrid(GetParam(), d);
        const bool mayHoldTwenty = GetParam() == Set::NORMAL && d == 0;
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.columns; ++c) {
                const int code = g.at(r, c);
                EXPECT_TRUE(allowed.count(code) || (code == 20 && mayHoldTwenty))
                    << setName(GetParam()) << " " << d << " [" << r << ", " << c << "] holds " << code;
            }
    }
}

TEST_P(EachSet, KeepsTheBottomRowsEmpty) {
    for (int d = 0; d < 108; ++d) {
        const StageGrid g = designGrid(GetParam(), d);
        // Asks for code 0 itself, so a 20 would fail here although it also leaves its cell empty.
        for (int r = g.rows - openRowsOf(GetParam()); r < g.rows; ++r)
            for (int c = 0; c < g.columns; ++c)
                EXPECT_EQ(g.at(r, c), 0) << setName(GetParam()) << " " << d << " [" << r << ", " << c << "]";
    }
}

TEST_P(EachSet, EveryDesignHasABlockToClear) {
    for (int d = 0; d < 108; ++d) {
        const StageGrid g = designGrid(GetParam(), d);
        // Tests countsForClear, not just breakability, since a design whose only breakable blocks
        // are code 21 would have nothing that needs clearing.
        EXPECT_TRUE(std::any_of(g.cells.begin(), g.cells.end(), countsForClear)) << setName(GetParam()) << " " << d;
    }
}

TEST_P(EachSet, EveryBreakableBlockCanBeReachedByABall) {
    for (int d = 0; d < 108; ++d) {
        // Uses the same number of open rows as the emptiness rule, so the search starts only from
        // cells that rule covers.
        const auto sealed = unreachableBlocks(designGrid(GetParam(), d), openRowsOf(GetParam()));
        EXPECT_TRUE(sealed.empty()) << setName(GetParam()) << " " << d << ": " << sealed.size()
                                    << " sealed blocks, first at " << (sealed.empty() ? "" : sealed[0]);
    }
}

TEST_P(EachSet, AlmostEveryDesignHasUnbreakableBlocks) {
    int with = 0;
    for (int d = 0; d < 108; ++d) with += unbreakableCount(designGrid(GetParam(), d)) > 0;
    // Nine tenths in whole numbers: 108 * 9 = 972, so 98 designs pass with 980 and 97 fail with
    // 970.
    EXPECT_GE(with * 10, 108 * 9) << setName(GetParam()) << ": " << with << " of 108";
}

TEST_P(EachSet, NoTwoDesignsAreAlike) {
    for (int a = 0; a < 108; ++a)
        for (int b = a + 1; b < 108; ++b)
            EXPECT_STRNE(StageData::designText(GetParam(), a), StageData::designText(GetParam(), b))
                << setName(GetParam()) << " " << a << " and " << b;
}

TEST_P(EachSet, LaterStagesHoldMoreBlocks) {
    // On average, in the order the player meets them; single designs may go against the trend.
    double first = 0, last = 0;
    // Compares the first third of the 108 stages with the last: s counts up from stage 0 and down
    // from stage 107, and the catalogue turns each stage into its design.
    for (int s = 0; s < 36; ++s) {
        first += breakableCount(designGrid(GetParam(), Catalogue::DESIGN_OF_STAGE[s]));
        last += breakableCount(designGrid(GetParam(), Catalogue::DESIGN_OF_STAGE[107 - s]));
    }
    // Both sums cover 36 designs, so their ratio is that of the averages, and the last third has
    // to hold over 20% more blocks.
    EXPECT_GT(last, first * 1.2) << setName(GetParam());
}

TEST(StageSets, EachSetKeepsItsCharacter) {
    auto median = [](Set set, auto measure) {
        std::vector<int> v;
        for (int d = 0; d < 108; ++d) v.push_back(measure(designGrid(set, d)));
        std::sort(v.begin(), v.end());
        // The 55th of 108 sorted values, which is the upper of the two in the middle. A median
        // keeps a few extreme designs from deciding the comparison.
        return v[54];
    };
    const int easy = median(Set::EASY, breakableCount), normal = median(Set::NORMAL, breakableCount);
    const int hard = median(Set::HARD, breakableCount), fine = median(Set::MORE_BRICKS, breakableCount);
    EXPECT_LT(easy, normal);
    EXPECT_LT(normal, hard);
    // The fine grid has 100 * 91 = 9100 cells, so this asks for a little over a fifth of them.
    EXPECT_GE(fine, 2000) << "the fine grid is meant to be filled with thousands of blocks";
    // Easy walls hold the blocks in a jar rather than bar the way to them, so only normal and
    // hard compare by their unbreakable blocks.
    EXPECT_LT(median(Set::NORMAL, unbreakableCount), median(Set::HARD, unbreakableCount));
}

TEST(Catalogue, PlaysEveryDesignExactlyOnce) {
    std::set<int> designs(std::begin(Catalogue::DESIGN_OF_STAGE), std::end(Catalogue::DESIGN_OF_STAGE));
    // The set merges repeats, so 108 different values with 0 as the lowest and 107 as the highest
    // leave no design out.
    EXPECT_EQ(designs.size(), 108u);
    EXPECT_EQ(*designs.begin(), 0);
    EXPECT_EQ(*designs.rbegin(), 107);
    // Pins two places in the order, counted from 0, so a reshuffle that still plays every design
    // is noticed as well.
    EXPECT_EQ(Catalogue::DESIGN_OF_STAGE[51], 44);
    EXPECT_EQ(Catalogue::DESIGN_OF_STAGE[3], 58);
}
