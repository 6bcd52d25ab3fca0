/*
 * Edits a stage's grid by touch, mouse or keys, using the field's own block pool as the canvas.
 * Input changes the grid held by the shared editor, and drawChangedCells then brings the blocks
 * into line with it, so nothing else here needs to draw a cell. A line or box in the making is a
 * mask laid over the grid until it is applied. The grid goes to the store when the player leaves,
 * tests or checks the stage, or the app pauses. Opening a slot resets the session, while entering
 * the state only rebuilds the view, which is how a test returns to unfinished work.
 */
#include "game/Scenes/StageEditorPanelScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Ui.h"
#include "game/GameControllerScript.h"
#include "game/MyStages/GridLine.h"
#include "game/Global.h"
#include "game/Object/Block.h"
#include "game/Object/BlockClass.h"
#include "game/Object/ColorPatterns.h"
#include "game/Object/ColorTable.h"
#include "game/Scenes/MyStagesPanelScript.h"
#include "game/Scenes/PanelCommon.h"
#include "game/Scenes/StageCheckWords.h"
#include "game/Scenes/UiLayout.h"

using engine::Input;
using engine::Key;
using Tool = StageEditorPanelScript::Tool;

namespace {

// Reference pixels the grid keeps clear of: the band at the top (back, name, zoom), the
// controls and the tool line at the bottom, and a little at each side.
constexpr float TOP_BAND = 175.0f;
// These are reference pixels, so each use multiplies them by the panel's scale to get screen
// pixels.
constexpr float CONTROLS = 520.0f;
constexpr float SIDE = 20.0f;
// Side of a cell in world units. GRID_LEFT is negative and the grid is centred on the origin, so
// its right edge is at -GRID_LEFT and its bottom at -GRID_TOP.
constexpr float CELL = 0.5f;
// Frames an arrow is held before the cursor runs, and frames between its steps then.
constexpr int REPEAT_DELAY = 12;
// With a delay of 12 the first repeated step comes on the 16th held frame, then on the 20th, the
// 24th and so on.
constexpr int REPEAT_EVERY = 4;

// Indexed by the Tool value, so the order must follow that enumeration.
constexpr const char* TOOL_NAMES[StageEditorPanelScript::TOOLS] = {"BRUSH", "LINE", "BOX", "FILL", "HAND"};
// Indexed like StageGrid::PALETTE; the eraser is last, where the digit 0 looks for it.
constexpr const char* COLOUR_NAMES[StageGrid::PALETTE_SIZE] = {"GREEN",   "CYAN", "YELLOW",      "ORANGE", "VIOLET",
                                                               "WHITE",   "MAGENTA", "RED", "UNBREAKABLE", "ERASER"};

constexpr uint32_t LEFT_KEYS = engine::keyMask({Key::LEFT, Key::PAD_LEFT});
constexpr uint32_t RIGHT_KEYS = engine::keyMask({Key::RIGHT, Key::PAD_RIGHT});
constexpr uint32_t UP_KEYS = engine::keyMask({Key::UP, Key::PAD_UP});
constexpr uint32_t DOWN_KEYS = engine::keyMask({Key::DOWN, Key::PAD_DOWN});
constexpr uint32_t ARROW_KEYS = LEFT_KEYS | RIGHT_KEYS | UP_KEYS | DOWN_KEYS;
constexpr uint32_t PAINT_KEYS = engine::keyMask({Key::SPACE});

MyStages& myStages() { return GC::m_GameController->m_MyStages; }
GridEditor& editor() { return myStages().editor(); }

// Row by row from the top left: row 2, column 3 is 2 * COLUMNS + 3. m_Shape and m_Drawn share this
// index.
int cellIndex(int row, int column) { return row * StageGrid::COLUMNS + column; }

void setText(engine::Text* text, const std::string& value) {
    if (text != nullptr && text->text != value) text->text = value;
}

}  // namespace

// Starts a new session on a slot; a slot the store doesn't have changes nothing. Tool, zoom, pan
// and cursor are reset here and not in setInitialSettings, so that coming back from a test keeps
// them.
void StageEditorPanelScript::open(int slot) {
    const MyStage* stage = myStages().store().find(slot);
    if (stage == nullptr) return;
    m_Slot = slot;
    editor().reset(stage->grid);
    m_Tool = Tool::BRUSH;
    m_PaletteIndex = 0;
    m_Zoom = 1.0f;
    m_PanX = m_PanY = 0.0f;
    m_CursorRow = 0;
    m_CursorColumn = StageGrid::COLUMNS / 2;
    m_CursorShown = 0;
    m_CheckShown = 0;
    m_TestWords = nullptr;
    GC::m_GameController->setCurrentGameState(GC::GameState::STAGE_EDITOR);
}

void StageEditorPanelScript::setInitialSettings() {
    const MyStage* stage = myStages().store().find(m_Slot);
    setText(m_TitleText, stage != nullptr ? stage->name : std::string());
    // A gesture, a half-made shape or a Space stroke doesn't carry over from an earlier visit.
    m_Gesture = Gesture::NONE;
    m_Shaping = false;
    m_KeyStroke = false;
    layOutGrid();
    frameCamera();
    for (int i = 0; i < StageGrid::PALETTE_SIZE; ++i) {
        engine::GameObject* block = m_SwatchBlocks[static_cast<size_t>(i)];
        if (block == nullptr) continue;
        engine::Image* image = block->getComponent<engine::Image>();
        const int code = StageGrid::PALETTE[static_cast<size_t>(i)];
        // The eraser's face is a cross; every other swatch the block as the field draws it.
        image->sprite = code == StageGrid::EMPTY ? std::string("aim_cross") : ColorPatterns::blockSprite(code);
        image->color = code == StageGrid::EMPTY ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : colorForCode(code);
    }
    panel::setVisible(m_CheckCard, m_CheckShown != 0);
    // The tool and the colour are chosen again as they are, to bring the rings and the tool line
    // up to date.
    chooseTool(m_Tool);
    chooseColour(m_PaletteIndex);
    placeCursor();
}

// Every cell of the field's pool in its place over the grid, the back plate under them; the
// cells are drawn by the next frame.
void StageEditorPanelScript::layOutGrid() {
    GC::m_GameController->clearObjs();
    for (int row = 0; row < StageGrid::ROWS; ++row) {
        for (int column = 0; column < StageGrid::COLUMNS; ++column) {
            BlockClass& b = *BlockClass::m_BlockClass[row][column];
            // Blocks are placed by their centres: column 0 lies 0.25 right of GRID_LEFT, column 1
            // lies 0.75. Rows count downwards while y grows upwards, hence the minus.
            b.m_Block->setPosition({GRID_LEFT + (static_cast<float>(column) + 0.5f) * CELL,
                                    GRID_TOP - (static_cast<float>(row) + 0.5f) * CELL, 0.0f});
            const engine::Vec3 placed = b.m_Block->position();
            b.setPosition(placed.x, placed.y);
        }
    }
    engine::GameObject& plate = *Global::m_BackPlate;
    plate.setActive(true);
    // Twice the distance from the centre to each edge is the full size; the minus makes the width
    // positive.
    plate.setLocalScale({-2.0f * GRID_LEFT, 2.0f * GRID_TOP, 1.0f});
    plate.setPosition({0.0f, 0.0f, 1.0f});
    // No cell's code may be -1, for this mark is what makes every cell differ and be drawn once.
    m_Drawn.fill(-1);
    drawChangedCells();
}

// Screen pixels to one world unit. The smaller of the two fits is taken so the whole grid shows at
// zoom 1, and the lower bound of 1 keeps the result above zero for the divisions made with it. At
// a scale of 2 the bands take (175 + 520) * 2 = 1390 pixels off the height.
float StageEditorPanelScript::pixelsPerUnit() const {
    const engine::UiSystem& ui = engine::Engine::get().ui();
    const engine::Rect area = ui.rectOf(*gameObject());
    const float scale = ui.scaleOf(*gameObject());
    const float height = std::max(1.0f, area.height - (TOP_BAND + CONTROLS) * scale);
    const float width = std::max(1.0f, area.width - 2.0f * SIDE * scale);
    const float fit = std::min(height / (2.0f * GRID_TOP), width / (-2.0f * GRID_LEFT));
    return fit * m_Zoom;
}

// The camera puts the grid's centre, moved by the pan, in the middle of the room between the
// band and the controls.
void StageEditorPanelScript::frameCamera() {
    engine::Engine& engine = engine::Engine::get();
    const engine::Rect area = engine.ui().rectOf(*gameObject());
    const float scale = engine.ui().scaleOf(*gameObject());
    const float ppu = pixelsPerUnit();
    const float centreX = area.x + 0.5f * area.width;
    const float centreY = area.y + CONTROLS * scale + 0.5f * (area.height - (TOP_BAND + CONTROLS) * scale);
    const engine::Screen& screen = engine.screen();
    engine::Camera& camera = engine.mainCamera();
    // The orthographic size is half the visible height: a screen 2000 pixels high at 100 pixels
    // per unit gives 10.
    camera.orthographicSize = static_cast<float>(screen.height) / (2.0f * ppu);
    // The camera moves opposite to the way the grid should go. If the room's centre lies 100
    // pixels above the screen's at 100 pixels per unit, the camera drops by 1 and the grid appears
    // that much higher.
    camera.position = {m_PanX - (centreX - 0.5f * static_cast<float>(screen.width)) / ppu,
                       m_PanY - (centreY - 0.5f * static_cast<float>(screen.height)) / ppu};
}

// The menus and play expect the camera where they left it: at the middle, their own size set
// by their own entries.
void StageEditorPanelScript::putCameraBack() { engine::Engine::get().mainCamera().position = {0.0f, 0.0f}; }

bool StageEditorPanelScript::inRoom(engine::Vec2 pixel) const {
    const engine::UiSystem& ui = engine::Engine::get().ui();
    const engine::Rect area = ui.rectOf(*gameObject());
    const float scale = ui.scaleOf(*gameObject());
    // Pixel y grows upwards, so the controls are measured from the area's lower edge and the band
    // from its upper one.
    return pixel.x >= area.x && pixel.x <= area.x + area.width && pixel.y >= area.y + CONTROLS * scale &&
           pixel.y <= area.y + area.height - TOP_BAND * scale;
}

bool StageEditorPanelScript::cellAt(engine::Vec2 pixel, int& row, int& column) const {
    const engine::Vec2 world = engine::Engine::get().mainCamera().screenToWorld(pixel);
    // Floor, unlike a plain cast, sends a point just left of the grid to -1 and not to column 0. A
    // point 1.2 units inside gives floor(2.4), column 2.
    const float c = std::floor((world.x - GRID_LEFT) / CELL);
    const float r = std::floor((GRID_TOP - world.y) / CELL);
    if (c < 0.0f || r < 0.0f || c >= StageGrid::COLUMNS || r >= StageGrid::ROWS) return false;
    row = static_cast<int>(r);
    column = static_cast<int>(c);
    // Row and column are already filled in here even when the answer is false, so callers use them
    // only on true.
    return inRoom(pixel);
}

int StageEditorPanelScript::cursorCell() const { return editor().grid().at(m_CursorRow, m_CursorColumn); }

void StageEditorPanelScript::showCell(int row, int column, int code) {
    BlockClass& b = *BlockClass::m_BlockClass[row][column];
    // Both codes show as an empty cell, and the colour and flag of the hidden block are left as
    // they were.
    if (code == 0 || code == 20) {
        b.setStatusAndVisible(0);
        return;
    }
    b.setStatusAndVisible(1);
    b.m_Block->getComponent<Block>()->myGlcolor4f(code);
    b.color = code;
    b.setCouldBreakFlag(code == StageGrid::UNBREAKABLE ? 0 : 1);
}

void StageEditorPanelScript::drawChangedCells() {
    const StageGrid& grid = editor().grid();
    const int8_t shapeCode = paletteCode();
    for (int row = 0; row < StageGrid::ROWS; ++row) {
        for (int column = 0; column < StageGrid::COLUMNS; ++column) {
            const int i = cellIndex(row, column);
            // The shape's cells cover the grid's without changing it. Once m_Shaping is off, the
            // covered cells differ from m_Drawn again and the next pass restores them or shows the
            // applied paint.
            const int8_t code = m_Shaping && m_Shape[static_cast<size_t>(i)] != 0 ? shapeCode : grid.at(row, column);
            if (m_Drawn[static_cast<size_t>(i)] == code) continue;
            m_Drawn[static_cast<size_t>(i)] = code;
            showCell(row, column, code);
        }
    }
}

void StageEditorPanelScript::onFrame() {
    const Input& input = engine::Engine::get().input();
    // The camera is set first because the pointer's pixels are turned into cells through it.
    // Drawing follows both kinds of input, so an edit shows in the same frame, and the cursor
    // comes last, after any zoom or pan.
    frameCamera();
    pointer(input);
    if (!GC::m_GameController->m_KeyControl.menuFocus()) keys(input);
    drawChangedCells();
    followCheck();
    updateStepButtons();
    placeCursor();
}

void StageEditorPanelScript::pointer(const Input& input) {
    engine::Engine& engine = engine::Engine::get();
    const engine::Vec2 p = input.pointerPosition;
    wheel(input);
    // While two fingers are down the frame belongs to the pinch, and the first finger neither
    // paints nor drags.
    if (pinch(input)) return;
    if (input.pointerDown) {
        // A press that begins on a button or outside the room stays NONE, so dragging on into the
        // grid paints nothing.
        m_Gesture = Gesture::NONE;
        // A press on a button is the button's.
        if (engine.ui().buttonAt(p) != nullptr || !inRoom(p)) return;
        // Taken before the cell test, so the view can also be dragged from the empty room beside
        // the grid.
        if (m_Tool == Tool::HAND) {
            m_Gesture = Gesture::PAN;
            m_LastPointer = p;
            return;
        }
        int row = 0;
        int column = 0;
        if (!cellAt(p, row, column)) return;
        switch (m_Tool) {
            case Tool::BRUSH:
                // Kept so that cancelGesture can tell whether the stroke changed anything.
                m_BeforeStroke = editor().grid();
                editor().beginStroke();
                editor().brush(row, column, paletteCode());
                m_LastRow = row;
                m_LastColumn = column;
                m_Gesture = Gesture::STROKE;
                edited();
                break;
            case Tool::LINE:
            case Tool::BOX:
                setShape(row, column, row, column);
                m_Gesture = Gesture::SHAPE;
                break;
            case Tool::FILL:
                // A fill is complete on the press, so it starts no gesture and the drag that
                // follows does nothing.
                editor().floodFill(row, column, paletteCode());
                edited();
                break;
            case Tool::HAND: break;
        }
        return;
    }
    if (m_Gesture == Gesture::NONE) return;
    // After a pinch the finger left on the screen does nothing until it is lifted.
    if (input.pointerHeld && m_Gesture != Gesture::PINCHED) {
        if (m_Gesture == Gesture::PAN) {
            const float ppu = pixelsPerUnit();
            // The pan runs against the finger so that the grid goes with it: 50 pixels to the
            // right at 100 pixels per unit take 0.5 off m_PanX. The clamp keeps the view's centre
            // on the grid.
            m_PanX = std::clamp(m_PanX - (p.x - m_LastPointer.x) / ppu, GRID_LEFT, -GRID_LEFT);
            m_PanY = std::clamp(m_PanY - (p.y - m_LastPointer.y) / ppu, -GRID_TOP, GRID_TOP);
            m_LastPointer = p;
            frameCamera();
            return;
        }
        // A drag goes on past the grid's edge: its nearest cell is where it is.
        const engine::Vec2 world = engine.mainCamera().screenToWorld(p);
        const int column = std::clamp(static_cast<int>(std::floor((world.x - GRID_LEFT) / CELL)), 0,
                                      StageGrid::COLUMNS - 1);
        const int row = std::clamp(static_cast<int>(std::floor((GRID_TOP - world.y) / CELL)), 0, StageGrid::ROWS - 1);
        if (m_Gesture == Gesture::STROKE) {
            brushTo(row, column);
        } else if (row != m_ShapeRow1 || column != m_ShapeColumn1) {
            // Rebuilt only when the far end reaches another cell; the first end stays where the
            // press was.
            setShape(m_ShapeRow0, m_ShapeColumn0, row, column);
        }
    }
    // The pointer no longer being held ends the gesture too, even in a frame without the release
    // itself. A shape ends at the cell of the last held frame.
    if (input.pointerUp || !input.pointerHeld) {
        if (m_Gesture == Gesture::STROKE) editor().endStroke();
        if (m_Gesture == Gesture::SHAPE) applyShape();
        m_Gesture = Gesture::NONE;
    }
}

// Every cell between the last one brushed and this one, so a quick drag leaves no gaps.
void StageEditorPanelScript::brushTo(int row, int column) {
    if (row == m_LastRow && column == m_LastColumn) return;
    // Inside a stroke the line is part of the stroke's one step.
    editor().line(m_LastRow, m_LastColumn, row, column, paletteCode());
    m_LastRow = row;
    m_LastColumn = column;
}

// Keeps the two ends and rebuilds the mask from nothing, so cells of the previous position don't
// linger. Ends may come in either order: a box from (5, 7) to (3, 9) marks rows 3 to 5 and columns
// 7 to 9, nine cells.
void StageEditorPanelScript::setShape(int row0, int column0, int row1, int column1) {
    m_ShapeRow0 = row0;
    m_ShapeColumn0 = column0;
    m_ShapeRow1 = row1;
    m_ShapeColumn1 = column1;
    m_Shaping = true;
    m_Shape.fill(0);
    if (m_Tool == Tool::BOX) {
        for (int r = std::min(row0, row1); r <= std::max(row0, row1); ++r) {
            for (int c = std::min(column0, column1); c <= std::max(column0, column1); ++c) {
                m_Shape[static_cast<size_t>(cellIndex(r, c))] = 1;
            }
        }
        return;
    }
    forEachCellOnLine(row0, column0, row1, column1,
                      [this](int r, int c) { m_Shape[static_cast<size_t>(cellIndex(r, c))] = 1; });
}

// Commits the shape from its two ends, not from the mask. The guard covers a shape dropped during
// the drag, as chooseTool does, so the release then draws nothing.
void StageEditorPanelScript::applyShape() {
    if (!m_Shaping) return;
    m_Shaping = false;
    if (m_Tool == Tool::BOX) {
        editor().rectangle(m_ShapeRow0, m_ShapeColumn0, m_ShapeRow1, m_ShapeColumn1, paletteCode());
    } else {
        editor().line(m_ShapeRow0, m_ShapeColumn0, m_ShapeRow1, m_ShapeColumn1, paletteCode());
    }
    edited();
}

void StageEditorPanelScript::keys(const Input& input) {
    // Ending the stroke comes before the arrows are read, so a step in the frame Space is let go
    // moves the cursor without painting.
    if (m_KeyStroke && !input.anyHeld(PAINT_KEYS)) {
        editor().endStroke();
        m_KeyStroke = false;
    }
    for (int digit = 0; digit <= 9; ++digit) {
        // Relies on the ten digit keys following one another in Key.
        if (!input.pressed(static_cast<Key>(static_cast<int>(Key::DIGIT_0) + digit))) continue;
        // 1 to 9 are the palette's first nine, 0 its last (the eraser), as on the keyboard.
        chooseColour(digit == 0 ? StageGrid::PALETTE_SIZE - 1 : digit - 1);
    }
    const bool held = input.anyHeld(ARROW_KEYS);
    m_RepeatFrames = held ? m_RepeatFrames + 1 : 0;
    const bool step = input.anyPressed(ARROW_KEYS) ||
                      (m_RepeatFrames > REPEAT_DELAY && (m_RepeatFrames - REPEAT_DELAY) % REPEAT_EVERY == 0);
    if (step) {
        // A fresh press steps by the new keys alone: pressing down while right is held moves down,
        // not diagonally. A repeat uses all held keys, and opposite ones cancel out.
        const uint32_t keys = input.anyPressed(ARROW_KEYS) ? input.keysPressed : input.keysHeld;
        const int rows = ((keys & DOWN_KEYS) != 0 ? 1 : 0) - ((keys & UP_KEYS) != 0 ? 1 : 0);
        const int columns = ((keys & RIGHT_KEYS) != 0 ? 1 : 0) - ((keys & LEFT_KEYS) != 0 ? 1 : 0);
        moveCursor(rows, columns, m_KeyStroke);
    }
    // Read after the move, so an arrow and Space in one frame paint the cell arrived at.
    if (input.anyPressed(PAINT_KEYS)) paintAtCursor();
}

void StageEditorPanelScript::moveCursor(int rows, int columns, bool painting) {
    m_CursorShown = 1;
    m_CursorRow = std::clamp(m_CursorRow + rows, 0, StageGrid::ROWS - 1);
    m_CursorColumn = std::clamp(m_CursorColumn + columns, 0, StageGrid::COLUMNS - 1);
    // Runs inside the stroke that Space opened, which stays open until Space is released.
    if (painting) editor().brush(m_CursorRow, m_CursorColumn, paletteCode());
    // A shape whose first end is set stretches along with the cursor.
    if (m_Shaping) setShape(m_ShapeRow0, m_ShapeColumn0, m_CursorRow, m_CursorColumn);
}

// Space at the cursor: the brush paints (and goes on painting while Space is held and the
// cursor moves), a line or a box takes its first end and then, at the next Space, its
// second, the fill fills.
void StageEditorPanelScript::paintAtCursor() {
    const bool firstPress = m_CursorShown == 0;
    m_CursorShown = 1;
    // With the cursor still hidden, the first Space only shows it for a line or a box, so that an
    // end isn't set at a place the player couldn't see. The brush and the fill act at once.
    if (firstPress && m_Tool != Tool::BRUSH && m_Tool != Tool::FILL) return;
    switch (m_Tool) {
        case Tool::BRUSH:
            editor().beginStroke();
            editor().brush(m_CursorRow, m_CursorColumn, paletteCode());
            m_KeyStroke = true;
            edited();
            break;
        case Tool::LINE:
        case Tool::BOX:
            if (m_Shaping) {
                applyShape();
            } else {
                setShape(m_CursorRow, m_CursorColumn, m_CursorRow, m_CursorColumn);
            }
            break;
        case Tool::FILL:
            editor().floodFill(m_CursorRow, m_CursorColumn, paletteCode());
            edited();
            break;
        case Tool::HAND: break;
    }
}

// A result on the card is for the grid as it was: an edit takes it away, unless a check is
// still under way.
void StageEditorPanelScript::edited() {
    // m_CheckShown is 0 for no card, 1 while a check is followed and 2 when its outcome stands on
    // the card.
    if (m_CheckShown == 2) {
        m_CheckShown = 0;
        panel::setVisible(m_CheckCard, false);
    }
    if (m_TestWords != nullptr) {
        m_TestWords = nullptr;
        updateToolText();
    }
}

void StageEditorPanelScript::placeCursor() {
    panel::setVisible(m_Cursor, m_CursorShown != 0);
    if (m_Cursor == nullptr || m_CursorShown == 0) return;
    engine::Engine& engine = engine::Engine::get();
    const engine::Rect area = engine.ui().rectOf(*gameObject());
    const float scale = engine.ui().scaleOf(*gameObject());
    // The cell's lower left corner, hence the row plus one: rows count down from GRID_TOP.
    const engine::Vec2 corner = engine.mainCamera().worldToScreen(
        {GRID_LEFT + static_cast<float>(m_CursorColumn) * CELL, GRID_TOP - static_cast<float>(m_CursorRow + 1) * CELL});
    const float side = CELL * pixelsPerUnit();
    const float margin = 0.25f * side;
    engine::RectTransform* rect = m_Cursor->getComponent<engine::RectTransform>();
    // Offsets are in reference pixels from the panel's corner, so the area's origin is taken off
    // and the scale divided out. With a quarter of a side as margin all round, a cell of 40 pixels
    // gets a frame of 60.
    rect->offsetMin = {(corner.x - margin - area.x) / scale, (corner.y - margin - area.y) / scale};
    rect->offsetMax = {(corner.x + side + margin - area.x) / scale, (corner.y + side + margin - area.y) / scale};
}

void StageEditorPanelScript::chooseTool(Tool tool) {
    // The half-made shape is dropped, since applyShape would otherwise draw it with the new tool.
    if (m_Shaping) m_Shaping = false;
    m_Tool = tool;
    for (int i = 0; i < TOOLS; ++i) panel::setVisible(m_ToolRings[static_cast<size_t>(i)], i == static_cast<int>(tool));
    updateToolText();
}

void StageEditorPanelScript::chooseColour(int paletteIndex) {
    // Keeps m_PaletteIndex fit for indexing the names and the palette; an index out of range
    // leaves the choice as it was.
    if (paletteIndex < 0 || paletteIndex >= StageGrid::PALETTE_SIZE) return;
    m_PaletteIndex = paletteIndex;
    for (int i = 0; i < StageGrid::PALETTE_SIZE; ++i) {
        panel::setVisible(m_SwatchRings[static_cast<size_t>(i)], i == paletteIndex);
    }
    updateToolText();
}

void StageEditorPanelScript::updateToolText() {
    // The message stands in front of the tool line, even through a change of tool or colour, until
    // an edit or a newly opened stage clears it.
    if (m_TestWords != nullptr) {
        setText(m_ToolText, m_TestWords);
        return;
    }
    std::string line = TOOL_NAMES[static_cast<int>(m_Tool)];
    if (m_Tool != Tool::HAND) line += std::string(" \xC2\xB7 ") + COLOUR_NAMES[m_PaletteIndex];
    setText(m_ToolText, line);
}

// Undo and redo are dimmed when there is no step to take, and still work as ever.
void StageEditorPanelScript::updateStepButtons() {
    const bool canUndo = editor().canUndo();
    const bool canRedo = editor().canRedo();
    // Called every frame, so the images are recoloured only when one of the two answers has
    // changed.
    if (canUndo == m_CanUndoShown && canRedo == m_CanRedoShown) return;
    m_CanUndoShown = canUndo;
    m_CanRedoShown = canRedo;
    const UiColour plain{UI_BUTTON_COLOUR[0], UI_BUTTON_COLOUR[1], UI_BUTTON_COLOUR[2], UI_BUTTON_COLOUR[3]};
    const UiColour dimmed = UI_DIMMED_BUTTON_COLOUR;
    const UiColour undo = canUndo ? plain : dimmed;
    const UiColour redo = canRedo ? plain : dimmed;
    if (m_UndoImage != nullptr) m_UndoImage->color = {undo.r, undo.g, undo.b, undo.a};
    if (m_RedoImage != nullptr) m_RedoImage->color = {redo.r, redo.g, redo.b, redo.a};
}

void StageEditorPanelScript::setZoom(float zoom) {
    m_Zoom = std::clamp(zoom, 1.0f, MAX_ZOOM);
    // Back at the whole grid, the view is the whole grid again.
    if (m_Zoom < 1.001f) {
        m_Zoom = 1.0f;
        m_PanX = m_PanY = 0.0f;
    }
    frameCamera();
}

void StageEditorPanelScript::pushZoomInButton() { setZoom(m_Zoom * ZOOM_STEP); }

void StageEditorPanelScript::pushZoomOutButton() { setZoom(m_Zoom / ZOOM_STEP); }

// A notch of the wheel over the grid's room is a tenth more or less.
void StageEditorPanelScript::wheel(const Input& input) {
    if (input.wheel == 0.0f || !inRoom(input.pointerPosition)) return;
    // As a power, notches cancel out: two up multiply by 1.21 and two down divide by it, within
    // the zoom's limits.
    setZoom(m_Zoom * std::pow(1.1f, input.wheel));
}

// The gesture a second finger breaks off: a stroke's paint taken back, a shape not drawn.
void StageEditorPanelScript::cancelGesture() {
    if (m_Gesture == Gesture::STROKE) {
        editor().endStroke();
        // The stroke is closed first so that it can be undone as one step. If it changed nothing,
        // an undo here would take back the edit before it.
        if (editor().grid() != m_BeforeStroke) editor().undo();
    }
    m_Shaping = false;
    m_Gesture = Gesture::PINCHED;
}

// Answers true when the two fingers used up this frame. A pinch that starts outside the room with
// no gesture under way is left alone.
bool StageEditorPanelScript::pinch(const Input& input) {
    if (!input.secondPointerHeld || !input.pointerHeld) {
        m_Pinching = false;
        return false;
    }
    const engine::Vec2 a = input.pointerPosition;
    const engine::Vec2 b = input.secondPointerPosition;
    const engine::Vec2 middle{0.5f * (a.x + b.x), 0.5f * (a.y + b.y)};
    // At least 1, as the spread at the start becomes a divisor below.
    const float spread = std::max(1.0f, std::hypot(a.x - b.x, a.y - b.y));
    if (!m_Pinching) {
        if (m_Gesture == Gesture::NONE && !inRoom(a)) return false;
        cancelGesture();
        m_Pinching = true;
        m_PinchSpread = spread;
        m_PinchZoom = m_Zoom;
        m_PinchMiddle = middle;
        return true;
    }
    const float ppu = pixelsPerUnit();
    // The pan follows the middle from frame to frame, while the zoom is measured from the start of
    // the pinch: fingers going from 200 to 300 pixels apart at zoom 1 give 1.5. Measuring it
    // against the start keeps rounding from adding up.
    m_PanX = std::clamp(m_PanX - (middle.x - m_PinchMiddle.x) / ppu, GRID_LEFT, -GRID_LEFT);
    m_PanY = std::clamp(m_PanY - (middle.y - m_PinchMiddle.y) / ppu, -GRID_TOP, GRID_TOP);
    m_PinchMiddle = middle;
    setZoom(m_PinchZoom * spread / m_PinchSpread);
    return true;
}

void StageEditorPanelScript::pushUndoButton() {
    // With no step to take back nothing has changed, so a result on the card stays.
    if (editor().undo()) edited();
}

void StageEditorPanelScript::pushRedoButton() {
    if (editor().redo()) edited();
}

void StageEditorPanelScript::pushClearButton() {
    editor().clear();
    edited();
}

void StageEditorPanelScript::pushMirrorButton() {
    editor().mirrorLeftRight();
    edited();
}

void StageEditorPanelScript::saveIfChanged() {
    MyStageStore& store = myStages().store();
    const MyStage* kept = store.find(m_Slot);
    if (kept == nullptr || kept->grid == editor().grid()) return;
    // Works on a copy of the stored stage, so everything but the grid is saved as it was.
    MyStage stage = *kept;
    stage.grid = editor().grid();
    if (!store.save(stage)) m_TestWords = "COULD NOT SAVE: THE LOG SAYS WHY";
}

void StageEditorPanelScript::onAppPause(bool isPause) {
    // A pause during another state writes nothing; on leaving for the list or a test the grid has
    // already been offered to the store.
    if (isPause && GC::m_GameController->m_CurrentGameState == GC::GameState::STAGE_EDITOR) saveIfChanged();
}

void StageEditorPanelScript::pushBackButton() {
    saveIfChanged();
    // The check is followed from this panel, so leaving for the list stops one that is still
    // running.
    if (myStages().check().status() == StageCheck::Status::RUNNING) myStages().check().cancel();
    m_CheckShown = 0;
    putCameraBack();
    GC& gc = *GC::m_GameController;
    gc.m_MyStagesPanel->choose(m_Slot);
    gc.setCurrentGameState(GC::GameState::MY_STAGES);
}

void StageEditorPanelScript::pushTestButton() {
    saveIfChanged();
    putCameraBack();
    GC& gc = *GC::m_GameController;
    // The hook is set before the test starts, so its end can be reported. It holds this panel's
    // pointer, so the panel has to outlive the test.
    gc.m_MyStages.play().setEndHook([this](CustomStagePlay::Outcome outcome) { testEnded(outcome); });
    const MyStage* kept = myStages().store().find(m_Slot);
    // The test plays the editor's grid, not the stored one; the store supplies just the name,
    // which is empty if the slot is gone.
    gc.testCustomStage(editor().grid(), kept != nullptr ? kept->name : std::string());
}

// The end of a TEST brings the editor back, with the grid and its steps as they were, and
// says how it went; a TEST left by the pause panel's menus goes where the player chose.
void StageEditorPanelScript::testEnded(CustomStagePlay::Outcome outcome) {
    if (outcome == CustomStagePlay::Outcome::LEFT) return;
    GC::m_GameController->setCurrentGameState(GC::GameState::STAGE_EDITOR);
    m_TestWords = outcome == CustomStagePlay::Outcome::CLEARED ? "TEST: CLEARED!" : "TEST: OUT OF LIVES";
    // Entering the state writes the tool line as well, so it is written again now that the message
    // is set.
    updateToolText();
}

void StageEditorPanelScript::pushCheckButton() {
    // The stage is kept as it is checked, so the result can be kept with it.
    saveIfChanged();
    myStages().check().start(editor().grid(), StageCheckResult::MIN_SEEDS);
    m_CheckShown = 1;
    // No count of seeds is -1, so the followCheck call below writes the first line even at 0 seeds
    // and the card doesn't open on old words.
    m_CheckSeedsShown = -1;
    panel::setVisible(m_CheckCard, true);
    followCheck();
}

// The card follows the check: the seeds played while it runs, its result once it is done
// (kept with the stage when the stage is still the grid checked).
void StageEditorPanelScript::followCheck() {
    // Once the outcome is on the card, m_CheckShown is 2 and the status isn't looked at again
    // until the next check.
    if (m_CheckShown != 1) return;
    StageCheck& check = myStages().check();
    std::string first;
    std::string second;
    switch (check.status()) {
        case StageCheck::Status::RUNNING:
            // Leaves before any text is built while the count stands still, which is so in most
            // frames.
            if (check.seedsDone() == m_CheckSeedsShown) return;
            m_CheckSeedsShown = check.seedsDone();
            StageCheckWords::progress(StageCheck::Status::RUNNING, m_CheckSeedsShown, check.seeds(), first, second);
            break;
        case StageCheck::Status::DONE:
            // Reached once for each check, because m_CheckShown turns to 2 below.
            myStages().recordCheck(m_Slot);
            StageCheckWords::result(check.result(), first, second);
            m_CheckShown = 2;
            break;
        case StageCheck::Status::UNAVAILABLE:
        case StageCheck::Status::IDLE:
            // A program with a checker that could not play the seeds, or one without any.
            if (check.hasChecker()) {
                StageCheckWords::result(StageCheckResult{}, first, second);
            } else {
                StageCheckWords::progress(StageCheck::Status::UNAVAILABLE, 0, 0, first, second);
            }
            m_CheckShown = 2;
            break;
    }
    showCheckWords(first, second);
}

void StageEditorPanelScript::showCheckWords(const std::string& first, const std::string& second) {
    setText(m_CheckResultText, first);
    setText(m_CheckTimesText, second);
}
