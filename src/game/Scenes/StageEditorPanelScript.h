#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "game/MyStages/CustomStagePlay.h"
#include "game/MyStages/StageGrid.h"

namespace engine {
class GameObject;
class Image;
class Input;
class Text;
}  // namespace engine

// The editor of one of the player's stages. The grid is laid out with the play field's own
// blocks, so it looks as it will in play, framed between the band at the top and the controls
// at the bottom, and zoomed and moved by the player. A finger or the mouse paints with the
// chosen tool (a drag of the brush is one step undo takes back; a line or a box is drawn from
// where the press began to where it ends, shown as it goes); the hand tool drags the view
// instead. The keys move a cursor over the cells, Space paints, the number keys choose the
// colour, Enter brings the ring onto the buttons. Nothing a frame of painting does allocates:
// the grid and its steps are made once, and only the cells that changed are drawn again.
class StageEditorPanelScript : public engine::Component {
public:
    enum class Tool : int32_t { BRUSH = 0, LINE = 1, BOX = 2, FILL = 3, HAND = 4 };
    static constexpr int TOOLS = 5;
    // The zoom runs from the fitted grid (1) to MAX_ZOOM times it; "-" and "+" step by ZOOM_STEP.
    static constexpr float MAX_ZOOM = 3.375f;
    static constexpr float ZOOM_STEP = 1.5f;

    engine::Text* m_TitleText = nullptr;
    engine::Text* m_ToolText = nullptr;
    engine::GameObject* m_Cursor = nullptr;
    engine::GameObject* m_CheckCard = nullptr;
    engine::Text* m_CheckResultText = nullptr;
    engine::Text* m_CheckTimesText = nullptr;
    engine::Image* m_UndoImage = nullptr;
    engine::Image* m_RedoImage = nullptr;
    std::array<engine::GameObject*, TOOLS> m_ToolRings{};
    std::array<engine::GameObject*, StageGrid::PALETTE_SIZE> m_SwatchRings{};
    std::array<engine::GameObject*, StageGrid::PALETTE_SIZE> m_SwatchBlocks{};

    // The stage's slot in the store, the tool, the palette's entry (StageGrid::PALETTE), the
    // zoom, and the keys' cursor (shown once a key has moved it).
    int m_Slot = -1;
    Tool m_Tool = Tool::BRUSH;
    int m_PaletteIndex = 0;
    float m_Zoom = 1.0f;
    int m_CursorRow = 0;
    int m_CursorColumn = StageGrid::COLUMNS / 2;
    int m_CursorShown = 0;

    // Opens a kept stage: its grid to edit, its undo steps begun again, the screen entered.
    void open(int slot);
    // Entering the screen (also back from TEST): the grid laid out and framed; the steps stay.
    void setInitialSettings();
    void onFrame() override;
    // What is drawn is kept when the application pauses: a phone may end it from there.
    void onAppPause(bool isPause) override;

    void pushBackButton();
    void pushZoomInButton();
    void pushZoomOutButton();
    void pushUndoButton();
    void pushRedoButton();
    void pushClearButton();
    void pushMirrorButton();
    void pushBrushButton() { chooseTool(Tool::BRUSH); }
    void pushLineButton() { chooseTool(Tool::LINE); }
    void pushBoxButton() { chooseTool(Tool::BOX); }
    void pushFillButton() { chooseTool(Tool::FILL); }
    void pushHandButton() { chooseTool(Tool::HAND); }
    void pushTestButton();
    void pushCheckButton();
    void pushColour0Button() { chooseColour(0); }
    void pushColour1Button() { chooseColour(1); }
    void pushColour2Button() { chooseColour(2); }
    void pushColour3Button() { chooseColour(3); }
    void pushColour4Button() { chooseColour(4); }
    void pushColour5Button() { chooseColour(5); }
    void pushColour6Button() { chooseColour(6); }
    void pushColour7Button() { chooseColour(7); }
    void pushColour8Button() { chooseColour(8); }
    void pushColour9Button() { chooseColour(9); }

    void chooseTool(Tool tool);
    void chooseColour(int paletteIndex);
    int8_t paletteCode() const { return StageGrid::PALETTE[static_cast<size_t>(m_PaletteIndex)]; }
    // The code of the cell under the keys' cursor, as the grid has it.
    int cursorCell() const;

    // Where the grid is: the world point of its top-left corner, and the cell under a pixel
    // of the screen (false off the grid, or outside the room it is drawn in).
    static constexpr float GRID_LEFT = -0.25f * StageGrid::COLUMNS;
    static constexpr float GRID_TOP = 0.25f * StageGrid::ROWS;
    bool cellAt(engine::Vec2 pixel, int& row, int& column) const;

private:
    // PINCHED: a second finger took the gesture over; nothing more until the first lifts.
    enum class Gesture { NONE, STROKE, SHAPE, PAN, PINCHED };

    void layOutGrid();
    void frameCamera();
    void putCameraBack();
    void drawChangedCells();
    void showCell(int row, int column, int code);
    void pointer(const engine::Input& input);
    // Two fingers zoom (their spread) and move (their middle) the view; the mouse wheel zooms.
    bool pinch(const engine::Input& input);
    void wheel(const engine::Input& input);
    void cancelGesture();
    void setZoom(float zoom);
    void keys(const engine::Input& input);
    void moveCursor(int rows, int columns, bool painting);
    void paintAtCursor();
    void brushTo(int row, int column);
    void setShape(int row0, int column0, int row1, int column1);
    void applyShape();
    void edited();
    void followCheck();
    void showCheckWords(const std::string& first, const std::string& second);
    void updateToolText();
    void updateStepButtons();
    void placeCursor();
    void saveIfChanged();
    void testEnded(CustomStagePlay::Outcome outcome);
    bool inRoom(engine::Vec2 pixel) const;
    float pixelsPerUnit() const;

    Gesture m_Gesture = Gesture::NONE;
    int m_LastRow = 0, m_LastColumn = 0;
    engine::Vec2 m_LastPointer;
    // The line or box on its way: its two ends, and the cells it would paint.
    int m_ShapeRow0 = 0, m_ShapeColumn0 = 0, m_ShapeRow1 = 0, m_ShapeColumn1 = 0;
    bool m_Shaping = false;
    std::array<uint8_t, StageGrid::CELLS> m_Shape{};
    // The keys' stroke (Space held) and the first end of a line or box set by Space.
    bool m_KeyStroke = false;
    int m_RepeatFrames = 0;
    // The view: how far the grid's centre is moved from the middle of its room, in world units.
    float m_PanX = 0.0f, m_PanY = 0.0f;
    // The pinch under way: the fingers' spread and the zoom when it began, their last middle.
    bool m_Pinching = false;
    float m_PinchSpread = 1.0f, m_PinchZoom = 1.0f;
    engine::Vec2 m_PinchMiddle;
    // The grid as a stroke found it, so that a pinch begun by a second finger takes back what
    // the first had already painted.
    StageGrid m_BeforeStroke;
    // The code drawn in each cell (-1 when not yet drawn), so only changes are drawn again.
    std::array<int8_t, StageGrid::CELLS> m_Drawn{};
    // The check followed on the card: 0 none, 1 waiting for it, 2 answered; the seeds shown.
    int m_CheckShown = 0;
    int m_CheckSeedsShown = -1;
    // What the last TEST came to, said on the tool line until the next change.
    const char* m_TestWords = nullptr;
    bool m_CanUndoShown = true, m_CanRedoShown = true;
};
