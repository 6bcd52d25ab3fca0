#pragma once

#include <string_view>

// Where the words of a text land, measured as both backends draw them: the bold face they
// share (advances and the ink's reach above and below the baseline of every printable ASCII
// glyph and the middle dot), each line as tall as the face's ascent and descent, the whole
// block centred in its rectangle and shrunk as a whole to fit the rectangle's width.
class TextMeasure {
public:
    // A rectangle in the engine's pixels, y up.
    struct Box {
        float x, y, width, height;
    };
    struct Result {
        float pixelSize;  // after the shrink to fit
        float capHeight;  // the height of a capital letter at that size
        Box ink;          // from the first glyph's origin to the last one's advance, and the ink's height
    };

    // `pixelSize` as the drawer hands it over, `outline` the rim's width in pixels (0 for none).
    static Result measure(std::string_view text, float pixelSize, int outline, Box rect);

    static constexpr float CAP_HEIGHT = 1493.0f / 2048.0f;

private:
    static float advance(std::string_view line);
};
