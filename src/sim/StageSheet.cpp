/*
 * Draws the designs of a stage set as small numbered tiles on one PNG sheet, or the main menu's
 * grid as a single picture. writeStageSheet works out the size, and drawGrid and the labels paint
 * through Canvas::fill into a pixel buffer in memory. Canvas::save then encodes that buffer with
 * libpng. Errors come back as text, and an empty string means success.
 */
#include "StageSheet.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "brickstorm/StageData.h"
#include "engine/NameText.h"
#include "game/Levels/StageCatalogue.h"
#include "game/Object/ColorTable.h"

namespace {

// Must stay exactly three bytes in this order: save() hands rows of these straight to libpng as
// 8-bit RGB.
struct Rgb {
    uint8_t r, g, b;
};

constexpr Rgb BACKGROUND{16, 18, 32};
constexpr Rgb FIELD{30, 34, 56};
constexpr Rgb LABEL{220, 220, 230};
constexpr int COLUMNS = 12;
constexpr int LABEL_HEIGHT = 16;
constexpr int GAP = 8;

// Digits 0-9 in a 3 by 5 pixel font, rows top to bottom, 3 bits a row.
const uint8_t DIGITS[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
                               {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

class Canvas {
public:
    // Widening to size_t before multiplying keeps the pixel count of a large sheet from
    // overflowing int.
    Canvas(int width, int height) : m_Width(width), m_Height(height), m_Pixels(size_t(width) * height, BACKGROUND) {}

    void fill(int x, int y, int w, int h, Rgb colour) {
        for (int yy = y; yy < y + h; ++yy) {
            for (int xx = x; xx < x + w; ++xx) {
                // Clipping pixel by pixel lets callers draw partly or wholly outside the canvas.
                if (xx >= 0 && yy >= 0 && xx < m_Width && yy < m_Height) m_Pixels[size_t(yy) * m_Width + xx] = colour;
            }
        }
    }

    // For values of 0 or more: a minus sign would index outside DIGITS. Digits are 4 columns
    // apart, 3 for the glyph and 1 of space, so at scale 2 a three-digit number is 22 pixels wide.
    void number(int x, int y, int value, int scale) {
        const std::string text = std::to_string(value);
        for (size_t k = 0; k < text.size(); ++k) {
            const uint8_t* glyph = DIGITS[text[k] - '0'];
            for (int row = 0; row < 5; ++row) {
                for (int col = 0; col < 3; ++col) {
                    // The highest of the three bits is the leftmost pixel, so col 0 tests 4, col 1
                    // tests 2 and col 2 tests 1.
                    if (glyph[row] & (4 >> col)) {
                        fill(x + (int(k) * 4 + col) * scale, y + row * scale, scale, scale, LABEL);
                    }
                }
            }
        }
    }

    std::string save(const std::string& path) const {
        FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr) return "cannot write " + path;
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        // libpng reports an error by jumping back to this setjmp, so a failure in any call below
        // ends in this branch. `png` and `info` are not changed after it, which keeps them valid
        // for the clean-up.
        if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
            png_destroy_write_struct(&png, &info);
            std::fclose(file);
            return "PNG encoder failed for " + path;
        }
        png_init_io(png, file);
        png_set_IHDR(png, info, png_uint_32(m_Width), png_uint_32(m_Height), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < m_Height; ++y) {
            png_write_row(png, reinterpret_cast<png_const_bytep>(&m_Pixels[size_t(y) * m_Width]));
        }
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        // Closing writes out the last buffered bytes, so a full disk may show only here.
        return std::fclose(file) == 0 ? "" : "cannot finish " + path;
    }

private:
    int m_Width;
    int m_Height;
    std::vector<Rgb> m_Pixels;
};

Rgb colourOf(int code) {
    const engine::Color c = colorForCode(code);
    // Adding 0.5 rounds to the nearest step, as the cast alone cuts off: 0.5 becomes 128 and not
    // 127. The components must lie between 0 and 1.
    return {uint8_t(c.r * 255.0f + 0.5f), uint8_t(c.g * 255.0f + 0.5f), uint8_t(c.b * 255.0f + 0.5f)};
}

// `cellAt` takes the row first and then the column, while the canvas takes x first.
template <typename CellAt>
void drawGrid(Canvas& canvas, int x, int y, int rows, int columns, int cell, CellAt cellAt) {
    canvas.fill(x, y, columns * cell, rows * cell, FIELD);
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            const int code = cellAt(j, i);
            // Codes 0 and 20 are not painted and show the field colour.
            if (code != 0 && code != 20) canvas.fill(x + i * cell, y + j * cell, cell, cell, colourOf(code));
        }
    }
}

bool setByName(const std::string& name, StageData::Set& set) {
    // SETS and NAMES are matched by position, so both must change together. `set` is left
    // untouched when the name is not found.
    static const StageData::Set SETS[] = {StageData::Set::NORMAL, StageData::Set::EASY, StageData::Set::HARD,
                                          StageData::Set::MORE_BRICKS};
    static const std::vector<std::string> NAMES = {"normal", "easy", "hard", "more_bricks"};
    const int found = engine::findName(name, NAMES);
    if (found < 0) return false;
    set = SETS[found];
    return true;
}

// The main menu is no StageData::Set, so it is tested for before setByName.
bool isMainMenu(const std::string& name) { return engine::sameName(name, "main_menu"); }

}  // namespace

std::string checkStageSheetSet(const std::string& setName) {
    StageData::Set set;
    if (isMainMenu(setName) || setByName(setName, set)) return "";
    return "'" + setName + "' is not a set: " + STAGE_SHEET_SETS;
}

std::string writeStageSheet(const std::string& setName, const std::string& path) {
    if (isMainMenu(setName)) {
        const int cell = 8;
        // With a gap on each side the picture is 45 * 8 + 16 = 376 by 50 * 8 + 16 = 416 pixels.
        Canvas canvas(45 * cell + 2 * GAP, 50 * cell + 2 * GAP);
        drawGrid(canvas, GAP, GAP, 50, 45, cell, [](int j, int i) { return StageCatalogue::mainMenuCell(j, i); });
        return canvas.save(path);
    }
    StageData::Set set;
    if (!setByName(setName, set)) return checkStageSheetSet(setName);
    const int rows = StageData::rows(set);
    const int columns = StageData::columns(set);
    const int cell = set == StageData::Set::MORE_BRICKS ? 2 : 4;
    // A tile includes the gap to its right and below it; the sheet adds one more GAP for the left
    // and top edges.
    const int tileWidth = columns * cell + GAP;
    const int tileHeight = rows * cell + LABEL_HEIGHT + GAP;
    // Division rounded up, so a part-filled last row still gets its space: 25 designs would take 3
    // rows of 12.
    const int sheetRows = (StageCatalogue::DESIGN_COUNT + COLUMNS - 1) / COLUMNS;
    Canvas canvas(COLUMNS * tileWidth + GAP, sheetRows * tileHeight + GAP);
    for (int stage = 0; stage < StageCatalogue::DESIGN_COUNT; ++stage) {
        // Tiles run left to right and then down: stage index 13 lands in column 1 of row 1.
        const int x = GAP + (stage % COLUMNS) * tileWidth;
        const int y = GAP + (stage / COLUMNS) * tileHeight;
        canvas.number(x, y + 2, stage + 1, 2);  // the number the player sees
        // Tiles follow the order of play, and the catalogue says which design a stage uses.
        const int design = StageCatalogue::designForStage(stage);
        drawGrid(canvas, x, y + LABEL_HEIGHT, rows, columns, cell,
                 [&](int j, int i) { return StageCatalogue::cell(set, design, j, i); });
    }
    return canvas.save(path);
}
