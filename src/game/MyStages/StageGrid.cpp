/*
 * Holds a stage's cells as codes and converts them to and from text. The legend gives a code its
 * character on the way out, and StageData::cellCode gives the code back on the way in. The cells
 * in use are the first rows times columns of the array; filling, counting and comparing stop
 * there, so what lies beyond has no effect on them.
 */
#include "game/MyStages/StageGrid.h"

#include <algorithm>

#include "brickstorm/StageData.h"

namespace {

// The legend the stage files use, in the order of the codes 0 to 21 (a space for no code).
constexpr char LEGEND_BY_CODE[] = ".123456789 #R       ,L";
// One less for the string's closing zero, which leaves 22.
constexpr int LEGEND_CODES = static_cast<int>(sizeof(LEGEND_BY_CODE)) - 1;

}  // namespace

StageGrid::StageGrid(int rows, int columns)
    : m_Rows(std::clamp(rows, 1, ROWS)), m_Columns(std::clamp(columns, 1, COLUMNS)) {}

void StageGrid::set(int row, int column, int8_t code) {
    if (contains(row, column)) m_Cells[index(row, column)] = code;
}

void StageGrid::fill(int8_t code) { std::fill(m_Cells.begin(), m_Cells.begin() + m_Rows * m_Columns, code); }

bool StageGrid::isCellCode(int code) {
    // The range test comes first because it guards the index. A space marks a number that is no
    // code, so 10 is refused and 11 accepted.
    return code >= 0 && code < LEGEND_CODES && LEGEND_BY_CODE[code] != ' ';
}

bool StageGrid::isPaletteCode(int code) {
    return std::find(PALETTE.begin(), PALETTE.end(), code) != PALETTE.end();
}

int StageGrid::breakableBlocks() const {
    const int cells = m_Rows * m_Columns;
    int count = 0;
    for (int k = 0; k < cells; ++k) {
        const int c = m_Cells[k];
        count += c != 0 && c != 20 && c != 11 && c != 21 ? 1 : 0;
    }
    return count;
}

std::string StageGrid::toText() const {
    std::string text;
    text.reserve(static_cast<size_t>(m_Rows) * (m_Columns + 1));
    for (int r = 0; r < m_Rows; ++r) {
        // The cell's value indexes the legend directly, so it must be 0 to 21; set stores the code
        // it is given without testing it.
        for (int c = 0; c < m_Columns; ++c) text += LEGEND_BY_CODE[at(r, c)];
        text += '\n';
    }
    return text;
}

bool StageGrid::fromText(const std::string& text, StageGrid& into, std::string& reason) {
    StageGrid grid;
    size_t at = 0;
    for (int r = 0; r < ROWS; ++r) {
        const size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            // A text that stops right after a line break has too few rows, and an empty one gives
            // "only 0 rows"; otherwise its last line is unfinished.
            reason = at == text.size() ? "only " + std::to_string(r) + " rows, not " + std::to_string(ROWS)
                                       : "line " + std::to_string(r + 1) + " does not end in a line break";
            return false;
        }
        // A '\r' before the line break counts as a cell, so a full row ending in "\r\n" is
        // refused.
        if (end - at != static_cast<size_t>(COLUMNS)) {
            reason = "line " + std::to_string(r + 1) + " has " + std::to_string(end - at) + " cells, not " +
                     std::to_string(COLUMNS);
            return false;
        }
        for (int c = 0; c < COLUMNS; ++c) {
            const char ch = text[at + static_cast<size_t>(c)];
            const int code = StageData::cellCode(ch);
            if (code < 0) {
                reason = "line " + std::to_string(r + 1) + ", cell " + std::to_string(c + 1) +
                         ": not a legend character";
                return false;
            }
            grid.set(r, c, static_cast<int8_t>(code));
        }
        at = end + 1;
    }
    if (at != text.size()) {
        reason = "more than " + std::to_string(ROWS) + " rows";
        return false;
    }
    into = grid;
    return true;
}

bool StageGrid::operator==(const StageGrid& other) const {
    if (m_Rows != other.m_Rows || m_Columns != other.m_Columns) return false;
    return std::equal(m_Cells.begin(), m_Cells.begin() + m_Rows * m_Columns, other.m_Cells.begin());
}
