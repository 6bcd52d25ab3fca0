/*
 * Edits one working grid and keeps its history as whole grids in a ring. Each tool changes m_Grid
 * and then calls commit(), which stores a copy only when the grid differs from the step now shown.
 * Undo and redo move along the ring and copy a kept grid back. An open stroke holds commits back
 * until endStroke(), so a whole drag becomes one step.
 */
#include "game/MyStages/GridEditor.h"

#include <algorithm>
#include <cstdlib>

#include "game/MyStages/GridLine.h"

namespace {
// One more than the undo steps, since the grid now shown takes a slot too: 128 steps back need 129
// grids.
constexpr int RING_SIZE = GridEditor::UNDO_STEPS + 1;
}

GridEditor::GridEditor(const StageGrid& start)
    : m_Grid(start),
      m_Ring(new StageGrid[RING_SIZE]),
      m_FillQueue(new int16_t[StageGrid::CELLS]) {
    reset(start);
}

void GridEditor::reset(const StageGrid& grid) {
    m_Grid = grid;
    m_First = 0;
    m_Count = 1;
    m_Position = 0;
    m_InStroke = false;
    slot(0) = m_Grid;
}

StageGrid& GridEditor::slot(int step) { return m_Ring[(m_First + step) % RING_SIZE]; }

void GridEditor::commit() {
    if (m_InStroke || m_Grid == slot(m_Position)) return;
    // A new step forgets the steps undone before it.
    m_Count = m_Position + 1;
    // A full ring drops its oldest grid: at position 128 the count is 129, so m_First moves on,
    // position and count go to 127 and 128, and the new grid lands where the oldest was.
    if (m_Count == RING_SIZE) {
        m_First = (m_First + 1) % RING_SIZE;
        --m_Count;
        --m_Position;
    }
    ++m_Position;
    ++m_Count;
    slot(m_Position) = m_Grid;
}

void GridEditor::beginStroke() { m_InStroke = true; }

void GridEditor::brush(int row, int column, int8_t code) {
    m_Grid.set(row, column, code);
    commit();
}

void GridEditor::endStroke() {
    m_InStroke = false;
    commit();
}

void GridEditor::line(int row0, int column0, int row1, int column1, int8_t code) {
    forEachCellOnLine(row0, column0, row1, column1, [this, code](int r, int c) { m_Grid.set(r, c, code); });
    commit();
}

void GridEditor::rectangle(int row0, int column0, int row1, int column1, int8_t code) {
    for (int r = std::min(row0, row1); r <= std::max(row0, row1); ++r) {
        for (int c = std::min(column0, column1); c <= std::max(column0, column1); ++c) m_Grid.set(r, c, code);
    }
    commit();
}

void GridEditor::floodFill(int row, int column, int8_t code) {
    if (!m_Grid.contains(row, column)) return;
    const int8_t target = m_Grid.at(row, column);
    // Without this a recoloured cell would still match the target and be queued again without end.
    if (target == code) return;
    const int columns = m_Grid.columns();
    // Each cell is queued once: it takes the new code as it goes in.
    int head = 0;
    int tail = 0;
    m_Grid.set(row, column, code);
    m_FillQueue[tail++] = static_cast<int16_t>(row * columns + column);
    while (head < tail) {
        const int cell = m_FillQueue[head++];
        const int r = cell / columns;
        const int c = cell % columns;
        const int neighbours[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
        for (const auto& n : neighbours) {
            if (m_Grid.contains(n[0], n[1]) && m_Grid.at(n[0], n[1]) == target) {
                m_Grid.set(n[0], n[1], code);
                m_FillQueue[tail++] = static_cast<int16_t>(n[0] * columns + n[1]);
            }
        }
    }
    commit();
}

void GridEditor::mirrorLeftRight() {
    const int columns = m_Grid.columns();
    for (int r = 0; r < m_Grid.rows(); ++r) {
        // Swaps pairs from the outside in; with an odd number of columns the middle one stays.
        for (int c = 0; c < columns / 2; ++c) {
            const int8_t left = m_Grid.at(r, c);
            m_Grid.set(r, c, m_Grid.at(r, columns - 1 - c));
            m_Grid.set(r, columns - 1 - c, left);
        }
    }
    commit();
}

void GridEditor::clear() {
    m_Grid.fill(StageGrid::EMPTY);
    commit();
}

bool GridEditor::undo() {
    // Refused during a stroke, whose cells are not in the ring yet.
    if (m_InStroke || !canUndo()) return false;
    --m_Position;
    m_Grid = slot(m_Position);
    return true;
}

bool GridEditor::redo() {
    if (m_InStroke || !canRedo()) return false;
    ++m_Position;
    m_Grid = slot(m_Position);
    return true;
}
