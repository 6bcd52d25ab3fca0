#pragma once

#include <array>
#include <cstdint>
#include <string>

// A player's stage: the normal field's grid of cell codes, row 0 the top. Tests use smaller
// grids; the storage is always the full field, so a grid never allocates.
//
// Cell codes are those of the stage files (docs/stages.md): 0 empty, 1 to 9 and 12 the block
// colours, 11 the unbreakable block (20 and 21 are read but never painted).
class StageGrid {
public:
    static constexpr int ROWS = 50;
    static constexpr int COLUMNS = 45;
    static constexpr int CELLS = ROWS * COLUMNS;
    static constexpr int8_t EMPTY = 0;
    static constexpr int8_t UNBREAKABLE = 11;
    // What the palette offers, in its order: the eight block colours the sets use, the
    // unbreakable block, and the eraser.
    static constexpr int PALETTE_SIZE = 10;
    static constexpr std::array<int8_t, PALETTE_SIZE> PALETTE = {1, 2, 3, 4, 5, 6, 9, 12, UNBREAKABLE, EMPTY};
    // The longest text a grid can be, as the stage files hold it (a line a row).
    static constexpr size_t TEXT_BYTES = static_cast<size_t>(ROWS) * (COLUMNS + 1);

    StageGrid() : StageGrid(ROWS, COLUMNS) {}
    StageGrid(int rows, int columns);

    int rows() const { return m_Rows; }
    int columns() const { return m_Columns; }
    bool contains(int row, int column) const { return row >= 0 && column >= 0 && row < m_Rows && column < m_Columns; }
    int8_t at(int row, int column) const { return m_Cells[index(row, column)]; }
    // Outside the grid nothing happens.
    void set(int row, int column, int8_t code);
    void fill(int8_t code);
    const int8_t* cells() const { return m_Cells.data(); }

    // Whether a code may stand in a player's stage: any code of the stage files' legend.
    static bool isCellCode(int code);
    static bool isPaletteCode(int code);
    // Blocks that must go for the clear (every block but the unbreakable one and the light grey).
    int breakableBlocks() const;

    // The stage files' text: a line of legend characters a row, each ending in '\n'.
    std::string toText() const;
    // The grid a text gives, which must be a whole ROWS x COLUMNS stage file; false with
    // `reason` ("line 3 has 44 cells, not 45") and `into` untouched for anything else.
    static bool fromText(const std::string& text, StageGrid& into, std::string& reason);

    bool operator==(const StageGrid& other) const;
    bool operator!=(const StageGrid& other) const { return !(*this == other); }

private:
    int index(int row, int column) const { return row * m_Columns + column; }

    int m_Rows;
    int m_Columns;
    std::array<int8_t, CELLS> m_Cells{};
};
