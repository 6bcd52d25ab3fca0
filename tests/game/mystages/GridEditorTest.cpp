// The editor's tools on small grids: each case is a sequence of operations, undo and redo
// among them, and the grid it must leave.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "game/MyStages/GridEditor.h"

namespace {

// A small grid from rows of legend characters ('.' empty, '1'..'9', '#', 'R').
StageGrid gridOf(const std::vector<std::string>& rows) {
    // The width comes from the first row, so the list needs at least one row, and the rows are
    // meant to be equally long.
    StageGrid grid(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const char ch = rows[r][c];
            // A digit's code is its distance from '0', so '7' becomes 7; '#' and 'R' stand for the
            // two codes above the digits, 11 and 12.
            const int8_t code = ch == '.' ? 0 : ch == '#' ? 11 : ch == 'R' ? 12 : static_cast<int8_t>(ch - '0');
            grid.set(static_cast<int>(r), static_cast<int>(c), code);
        }
    }
    return grid;
}

// The way back from gridOf: grids are compared as text, so a failed case prints rows that can be
// read beside the expected ones.
std::vector<std::string> rowsOf(const StageGrid& grid) {
    std::vector<std::string> rows;
    for (int r = 0; r < grid.rows(); ++r) {
        std::string row;
        for (int c = 0; c < grid.columns(); ++c) {
            const int code = grid.at(r, c);
            // This must mirror the legend in gridOf, or a right grid would compare as wrong. Code
            // 10 has no character of its own in the legend: '0' + 10 comes out as ':'.
            row += code == 0 ? '.' : code == 11 ? '#' : code == 12 ? 'R' : static_cast<char>('0' + code);
        }
        rows.push_back(row);
    }
    return rows;
}

// One row of the table: the grid the editor opens with, what is done to it, and the rows it must
// then hold.
struct ToolCase {
    const char* name;
    std::vector<std::string> start;
    // The steps get the live editor and may hold checks of their own, such as a redo that must
    // return false.
    std::function<void(GridEditor&)> steps;
    std::vector<std::string> expected;
};

const std::vector<ToolCase>& toolCases() {
    // Built once, at the first call, and then handed out by reference, so the loop over the cases
    // copies nothing.
    static const std::vector<ToolCase> CASES = {
        {"brush paints one cell", {".....", ".....", "....."}, [](GridEditor& e) { e.brush(1, 2, 3); },
         {".....", "..3..", "....."}},
        {"brush outside the grid does nothing", {"...", "..."}, [](GridEditor& e) { e.brush(5, -1, 3); },
         {"...", "..."}},
        {"line along a row", {".....", "....."}, [](GridEditor& e) { e.line(0, 4, 0, 0, 1); },
         {"11111", "....."}},
        {"diagonal line", {"....", "....", "....", "...."}, [](GridEditor& e) { e.line(0, 0, 3, 3, 2); },
         {"2...", ".2..", "..2.", "...2"}},
        {"steep line reaches both ends", {"...", "...", "...", "...", "..."},
         [](GridEditor& e) { e.line(0, 0, 4, 2, 5); }, {"5..", "5..", ".5.", ".5.", "..5"}},
        {"filled rectangle from any two corners", {".....", ".....", ".....", "....."},
         [](GridEditor& e) { e.rectangle(2, 3, 1, 1, 11); }, {".....", ".###.", ".###.", "....."}},
        {"flood fill stays inside its area", {"..#..", "..#..", "###..", "....."},
         [](GridEditor& e) { e.floodFill(0, 0, 4); }, {"44#..", "44#..", "###..", "....."}},
        {"flood fill joins by sides, not corners", {"1.1", ".1.", "1.1"}, [](GridEditor& e) { e.floodFill(1, 1, 6); },
         {"1.1", ".6.", "1.1"}},
        {"flood fill with the same code changes nothing", {"22", "22"},
         [](GridEditor& e) { e.floodFill(0, 0, 2); }, {"22", "22"}},
        {"flood fill of a whole field", {"...", "..."}, [](GridEditor& e) { e.floodFill(1, 2, 9); },
         {"999", "999"}},
        {"mirror turns the grid over", {"12.", "#.R"}, [](GridEditor& e) { e.mirrorLeftRight(); }, {".21", "R.#"}},
        {"mirror of an odd width keeps the middle column", {"1234."}, [](GridEditor& e) { e.mirrorLeftRight(); },
         {".4321"}},
        {"clear empties every cell", {"12", "#R"}, [](GridEditor& e) { e.clear(); }, {"..", ".."}},
        {"undo takes back the last step", {"...", "..."},
         [](GridEditor& e) {
             // Two separate steps: the undo empties (1,1) again and must leave the 1 at (0,0).
             e.brush(0, 0, 1);
             e.brush(1, 1, 2);
             e.undo();
         },
         {"1..", "..."}},
        {"redo puts it back", {"...", "..."},
         [](GridEditor& e) {
             e.brush(0, 0, 1);
             e.brush(1, 1, 2);
             // Two undos empty the grid. The redo then brings back the step undone last, which is
             // the older brush at (0,0), and not the 2 at (1,1).
             e.undo();
             e.undo();
             e.redo();
         },
         {"1..", "..."}},
        {"a step after undo forgets what was undone", {"...", "..."},
         [](GridEditor& e) {
             e.brush(0, 0, 1);
             e.undo();
             // This new step must drop the undone brush from the redo history, so the redo after
             // it returns false and the 1 stays away.
             e.brush(0, 2, 3);
             EXPECT_FALSE(e.redo());
         },
         {"..3", "..."}},
        {"a stroke is one step", {"....", "...."},
         [](GridEditor& e) {
             // A step of its own before the stroke: the 9 has to survive the undo, which shows
             // that the undo took back the stroke and no more.
             e.brush(1, 3, 9);
             e.beginStroke();
             // Four brushes between beginStroke and endStroke, yet the single undo below must
             // empty the whole row.
             for (int c = 0; c < 4; ++c) e.brush(0, c, 5);
             e.endStroke();
             e.undo();
         },
         {"....", "...9"}},
        {"no undo while a stroke goes on", {"..", ".."},
         [](GridEditor& e) {
             e.beginStroke();
             e.brush(0, 0, 1);
             // The refused undo must also leave the cell painted so far, so the 1 is still there
             // at the end.
             EXPECT_FALSE(e.undo());
             e.endStroke();
         },
         {"1.", ".."}},
        {"a step that changes nothing is no step", {"..", ".."},
         [](GridEditor& e) {
             e.brush(0, 0, 1);
             // The repeated brush and the repeated clear change no cell. Two steps remain, the
             // first brush and the first clear, so the one undo takes back the clear and the 1
             // returns.
             e.brush(0, 0, 1);
             e.clear();
             e.clear();
             e.undo();
         },
         {"1.", ".."}},
        {"undo past the start does nothing", {"1.", ".."},
         [](GridEditor& e) {
             // The starting grid is no step: the first undo takes back the clear, and the second
             // finds nothing and returns false.
             e.clear();
             e.undo();
             EXPECT_FALSE(e.undo());
         },
         {"1.", ".."}},
        {"undo of every tool in turn", {"....", "...."},
         [](GridEditor& e) {
             // Five steps: row 0 becomes 1111, row 1 becomes 22.., the fill makes it 2233, the
             // mirror 3322, and the clear empties both. Four undos leave just the line.
             e.line(0, 0, 0, 3, 1);
             e.rectangle(1, 0, 1, 1, 2);
             e.floodFill(1, 3, 3);
             e.mirrorLeftRight();
             e.clear();
             for (int k = 0; k < 4; ++k) e.undo();
         },
         {"1111", "...."}},
    };
    return CASES;
}

TEST(GridEditor, ToolsAndUndoLeaveTheExpectedGrid) {
    for (const ToolCase& c : toolCases()) {
        SCOPED_TRACE(c.name);
        // A fresh editor for each case, so no history passes from one case to the next.
        GridEditor editor(gridOf(c.start));
        c.steps(editor);
        EXPECT_EQ(rowsOf(editor.grid()), c.expected);
    }
}

TEST(GridEditor, KeepsTheLast128StepsAndForgetsOlderOnes) {
    // The grid has a single row, so a step can be told by its column and code alone.
    StageGrid grid(1, 45);
    GridEditor editor(grid);
    // 130 steps: each paints one more cell of a long row of a 45-wide grid, three rounds of codes.
    for (int step = 0; step < 130; ++step) editor.brush(0, step % 45, static_cast<int8_t>(1 + step / 45));
    // Steps 0 to 44 paint code 1, 45 to 89 code 2 and 90 to 129 code 3, so each one changes its
    // cell and counts as a step. With 128 kept, 130 - 128 = 2 can no longer be undone.
    int undone = 0;
    while (editor.undo()) ++undone;
    EXPECT_EQ(undone, GridEditor::UNDO_STEPS);
    // The oldest grid left is the one after the second step: cells 0 and 1 painted.
    EXPECT_EQ(editor.grid().at(0, 0), 1);
    EXPECT_EQ(editor.grid().at(0, 1), 1);
    // Cell 2 was painted by the third step, the oldest that can still be undone.
    EXPECT_EQ(editor.grid().at(0, 2), 0);
    int redone = 0;
    while (editor.redo()) ++redone;
    EXPECT_EQ(redone, GridEditor::UNDO_STEPS);
    // The last step is number 129: 129 % 45 is cell 39, and 1 + 129 / 45 is code 3, so the redos
    // went right up to the newest grid.
    EXPECT_EQ(editor.grid().at(0, 39), 3);
}

TEST(GridEditor, PaintingAllocatesNothing) {
    GridEditor editor;
    // The editor's construction and this first brush come before the count starts, so whatever
    // they allocate is not held against painting.
    editor.brush(0, 0, 1);
    AllocationCounter::start();
    editor.beginStroke();
    for (int c = 0; c < 45; ++c) editor.brush(10, c, 2);
    editor.endStroke();
    editor.line(0, 0, 49, 44, 3);
    editor.rectangle(5, 5, 20, 30, 4);
    editor.floodFill(40, 0, 5);
    editor.mirrorLeftRight();
    // The 200 cells all differ, since row and column first repeat together after 450 brushes. That
    // is more than the 128 steps kept, so old steps are dropped while allocations are being
    // counted.
    for (int k = 0; k < 200; ++k) editor.brush(k % 50, k % 45, static_cast<int8_t>(1 + k % 6));
    editor.undo();
    editor.redo();
    editor.clear();
    EXPECT_EQ(AllocationCounter::stop(), 0);
}

}  // namespace
