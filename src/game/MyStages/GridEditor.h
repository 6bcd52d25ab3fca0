#pragma once

#include <cstdint>
#include <memory>

#include "game/MyStages/StageGrid.h"

// The editor's tools as plain operations on a grid, each one step that undo takes back.
// The steps live in a ring of whole grids made once with the editor, so painting never
// allocates; past UNDO_STEPS the oldest step is forgotten.
//
// A drag of the brush is one step: beginStroke(), brush() for every cell the finger crosses,
// endStroke(). A brush() outside a stroke is a step of its own.
class GridEditor {
public:
    static constexpr int UNDO_STEPS = 128;

    explicit GridEditor(const StageGrid& start = StageGrid());

    const StageGrid& grid() const { return m_Grid; }
    // A new grid to edit (a stage opened): the undo history starts again from it.
    void reset(const StageGrid& grid);

    void beginStroke();
    void brush(int row, int column, int8_t code);
    void endStroke();
    // Every cell on the straight line between the two cells, both ends included.
    void line(int row0, int column0, int row1, int column1, int8_t code);
    // Every cell of the rectangle with these two corners.
    void rectangle(int row0, int column0, int row1, int column1, int8_t code);
    // The cell and every cell of the same code joined to it by a side, as a paint bucket.
    void floodFill(int row, int column, int8_t code);
    // The whole grid turned over left to right, as in a mirror.
    void mirrorLeftRight();
    void clear();

    bool canUndo() const { return m_Position > 0; }
    bool canRedo() const { return m_Position + 1 < m_Count; }
    bool undo();
    bool redo();

private:
    // Keeps the grid as it now is as the newest step, unless nothing changed.
    void commit();
    StageGrid& slot(int step);

    StageGrid m_Grid;
    std::unique_ptr<StageGrid[]> m_Ring;
    // The ring holds m_Count grids from m_First; m_Position is the one the grid shows.
    int m_First = 0;
    int m_Count = 1;
    int m_Position = 0;
    bool m_InStroke = false;
    // The flood fill's queue, one cell a grid cell, made with the editor.
    std::unique_ptr<int16_t[]> m_FillQueue;
};
