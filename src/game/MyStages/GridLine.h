#pragma once

#include <cstdlib>

// The cells of the straight line between two cells, both ends included, in order from the
// first: Bresenham's walk, every step one cell along the longer side. The line tool draws
// these cells and the editor's screen shows them before the tool draws them, so both take them
// from here.
template <typename Visit>
void forEachCellOnLine(int row0, int column0, int row1, int column1, Visit visit) {
    const int dRow = std::abs(row1 - row0);
    const int dColumn = std::abs(column1 - column0);
    const int stepRow = row0 < row1 ? 1 : -1;
    const int stepColumn = column0 < column1 ? 1 : -1;
    int error = dColumn - dRow;
    int r = row0;
    int c = column0;
    for (;;) {
        visit(r, c);
        if (r == row1 && c == column1) break;
        const int twice = 2 * error;
        if (twice > -dRow) {
            error -= dRow;
            c += stepColumn;
        }
        if (twice < dColumn) {
            error += dColumn;
            r += stepRow;
        }
    }
}
