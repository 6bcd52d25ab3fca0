/*
 * Holds a stage as one flat row-by-row array of cell codes and measures rectangles on it. The
 * drawing methods pass through fill, which clips to the field, and set, which ignores cells
 * outside it, so shapes may overhang the edges without writing out of bounds.
 */
#pragma once

#include <algorithm>
#include <vector>

// A stage under construction: cell codes, row 0 at the top.
struct Grid {
    int rows = 0;
    int cols = 0;
    std::vector<int> cells;

    Grid(int r, int c) : rows(r), cols(c), cells(static_cast<std::size_t>(r * c), 0) {}

    bool inside(int r, int c) const { return r >= 0 && r < rows && c >= 0 && c < cols; }
    // Cell (2, 3) of a 45-column grid sits at index 2 * 45 + 3 = 93. Outside the grid the result
    // is -1, which isBreakable counts as breakable, so check for the edge first.
    int at(int r, int c) const { return inside(r, c) ? cells[static_cast<std::size_t>(r * cols + c)] : -1; }
    void set(int r, int c, int code) {
        if (inside(r, c)) cells[static_cast<std::size_t>(r * cols + c)] = code;
    }
    void fill(int r0, int c0, int r1, int c1, int code) {
        for (int r = std::max(r0, 0); r <= std::min(r1, rows - 1); ++r)
            for (int c = std::max(c0, 0); c <= std::min(c1, cols - 1); ++c) set(r, c, code);
    }
    void hline(int r, int c0, int c1, int code) { fill(r, c0, r, c1, code); }
    void vline(int c, int r0, int r1, int code) { fill(r0, c, r1, c, code); }

    bool operator==(const Grid&) const = default;
};

inline bool isBreakable(int code) { return code != 0 && code != 20 && code != 11; }

// A rectangle of the field, both ends included.
struct Box {
    int top = 0, left = 0, bottom = 0, right = 0;
    int height() const { return bottom - top + 1; }
    int width() const { return right - left + 1; }
    double centreRow() const { return (top + bottom) / 2.0; }
    double centreCol() const { return (left + right) / 2.0; }
    // Insetting rows 3 to 6 by 2 gives top 5 and bottom 4, a height of 0.
    Box inset(int n) const { return {top + n, left + n, bottom - n, right - n}; }
};
