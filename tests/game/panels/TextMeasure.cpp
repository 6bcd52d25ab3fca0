/*
 * Works out where a text's ink lands in a rectangle from a built-in glyph table, without drawing
 * anything. measure() splits the text at its newlines, takes the widest line to find one shrink
 * factor, then places the baselines downwards from the top of the centred block. The ink's height
 * runs from the tallest glyph of the first line to the lowest of the last. Both the widths and the
 * ink go through glyphAt(), which reads UTF-8 and moves the caller's index over the bytes it uses.
 * No state is kept between calls.
 */
#include "TextMeasure.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// In units of the face's em of 2048: advance, lowest and highest ink (0, 0 for a blank).
struct Glyph {
    // Heights count from the baseline, so a negative inkBottom reaches below it. Equal bottom and
    // top mark a glyph without ink.
    int advance, inkBottom, inkTop;
};

// ' ' to '~', then the middle dot.
constexpr Glyph GLYPHS[] = {
    {713, 0, 0}, {934, 0, 1493}, {1067, 938, 1493}, {1716, 0, 1470}, {1425, -301, 1556}, {2052, -29, 1520},
    {1786, -29, 1520}, {627, 938, 1493}, {936, -270, 1554}, {936, -270, 1554}, {1071, 569, 1520}, {1716, 0, 1284},
    {778, -291, 387}, {850, 444, 735}, {778, 0, 387}, {748, -190, 1493}, {1425, -29, 1520}, {1425, 0, 1493},
    {1425, 0, 1520}, {1425, -29, 1520}, {1425, 0, 1493}, {1425, -29, 1493}, {1425, -29, 1518}, {1425, 0, 1493},
    {1425, -29, 1520}, {1425, -29, 1518}, {819, 0, 1120}, {819, -291, 1120}, {1716, 61, 1223}, {1716, 295, 987},
    {1716, 61, 1223}, {1188, 0, 1520}, {2048, -356, 1440}, {1585, 0, 1493}, {1561, 0, 1493}, {1503, -29, 1520},
    {1700, 0, 1493}, {1399, 0, 1493}, {1399, 0, 1493}, {1681, -29, 1520}, {1714, 0, 1493}, {762, 0, 1493},
    {762, -410, 1493}, {1587, 0, 1493}, {1305, 0, 1493}, {2038, 0, 1493}, {1714, 0, 1493}, {1741, -29, 1520},
    {1501, 0, 1493}, {1741, -299, 1520}, {1577, 0, 1493}, {1475, -29, 1520}, {1397, 0, 1493}, {1663, -29, 1493},
    {1585, 0, 1493}, {2259, 0, 1493}, {1579, 0, 1493}, {1483, 0, 1493}, {1485, 0, 1493}, {936, -270, 1556},
    {748, -190, 1493}, {936, -270, 1556}, {1716, 936, 1493}, {1024, -483, -293}, {1024, 1262, 1638}, {1382, -29, 1147},
    {1466, -29, 1556}, {1214, -29, 1147}, {1466, -29, 1556}, {1389, -29, 1147}, {891, 0, 1556}, {1466, -442, 1145},
    {1458, 0, 1556}, {702, 0, 1556}, {702, -442, 1556}, {1362, 0, 1556}, {702, 0, 1556}, {2134, 0, 1147},
    {1458, 0, 1147}, {1407, -29, 1147}, {1466, -426, 1147}, {1466, -426, 1145}, {1010, 0, 1147}, {1219, -29, 1147},
    {979, 0, 1438}, {1458, -29, 1120}, {1335, 0, 1120}, {1892, 0, 1120}, {1321, 0, 1120}, {1335, -442, 1120},
    {1192, 0, 1120}, {1458, -334, 1556}, {748, -483, 1565}, {1458, -334, 1556}, {1716, 434, 850}, {778, 518, 905},
};
// The code of the space, the table's first entry: 'A' is 65, so it sits at index 33. The order of
// the table must follow the character codes.
constexpr int FIRST = 32;
// Both the dot's index and the number of printable ASCII glyphs before it, which is why it also
// serves as the upper bound in glyphAt().
constexpr int MIDDLE_DOT = 95;
constexpr float EM = 2048.0f;
constexpr float ASCENT = 1901.0f / EM;
constexpr float DESCENT = 483.0f / EM;

// Any other character is taken as wide as the widest capital, so a text is never measured
// narrower than it is drawn.
const Glyph& glyphAt(std::string_view line, size_t& i) {
    // `i` is left on the character's last byte, so the caller's own ++i reaches the next
    // character. The cast matters where char is signed: 0xC2 would be negative and never match.
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (c == 0xC2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) == 0xB7) {
        ++i;
        return GLYPHS[MIDDLE_DOT];
    }
    // Control characters and codes from 127 up fall through. Bytes of the form 10xxxxxx that
    // follow are skipped, so a character of three bytes counts once, with the 2259 units of 'W',
    // and not three times.
    if (c >= FIRST && c < FIRST + MIDDLE_DOT) return GLYPHS[c - FIRST];
    while (i + 1 < line.size() && (static_cast<unsigned char>(line[i + 1]) & 0xC0) == 0x80) ++i;
    return GLYPHS['W' - FIRST];
}

// The views point into `text`, which must outlive them. There is always at least one line: an
// empty text gives one empty line and "A\n" gives "A" and an empty one. measure() relies on this
// when it takes front() and back().
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

float TextMeasure::advance(std::string_view line) {
    // Summed as whole units and divided once, so no rounding builds up along the line. "AV" gives
    // (1585 + 1585) / 2048, about 1.55 em; no kerning is applied.
    int units = 0;
    for (size_t i = 0; i < line.size(); ++i) units += glyphAt(line, i).advance;
    return static_cast<float>(units) / EM;
}

TextMeasure::Result TextMeasure::measure(std::string_view text, float pixelSize, int outline, Box rect) {
    // The drawers render at whole pixel sizes.
    const float size = std::round(pixelSize);
    const std::vector<std::string_view> lines = linesOf(text);
    float widest = 0.0f;
    for (std::string_view line : lines) widest = std::max(widest, advance(line));
    int inkTop = 0;
    int inkBottom = 0;
    bool inked = false;
    for (size_t i = 0; i < lines.front().size(); ++i) {
        const Glyph& g = glyphAt(lines.front(), i);
        if (g.inkTop == g.inkBottom) continue;
        inkTop = inked ? std::max(inkTop, g.inkTop) : g.inkTop;
        inked = true;
    }
    // `inked` lets the first glyph with ink set the value instead of competing with the starting
    // 0. A last line of "-" therefore has its lowest ink at 444, above the baseline. A blank line
    // keeps 0.
    inked = false;
    for (size_t i = 0; i < lines.back().size(); ++i) {
        const Glyph& g = glyphAt(lines.back(), i);
        if (g.inkTop == g.inkBottom) continue;
        inkBottom = inked ? std::min(inkBottom, g.inkBottom) : g.inkBottom;
        inked = true;
    }
    const float rim = static_cast<float>(outline);
    const float fullWidth = widest * size + 2.0f * rim;
    // Only shrinks, never enlarges: 400 wide in a rectangle of 300 gives 0.75, and 200 gives 1. A
    // rectangle without width also gives 1, which keeps the size from falling to zero.
    const float k = fullWidth > rect.width && rect.width > 0.0f ? rect.width / fullWidth : 1.0f;
    const float lineHeight = (ASCENT + DESCENT) * size;
    const float blockHeight = lineHeight * static_cast<float>(lines.size()) + 2.0f * rim;
    const float cx = rect.x + 0.5f * rect.width;
    // With y up, the top is the middle plus half the shrunk block. One line of size 32 without a
    // rim is 37.25 tall; in a rectangle from 0 to 100 its top is at 68.625 and its baseline about
    // 38.9.
    const float top = rect.y + 0.5f * rect.height + 0.5f * blockHeight * k;
    const float firstBaseline = top - (rim + ASCENT * size) * k;
    const float lastBaseline = firstBaseline - lineHeight * static_cast<float>(lines.size() - 1) * k;
    const float inkHigh = firstBaseline + static_cast<float>(inkTop) / EM * size * k;
    const float inkLow = lastBaseline + static_cast<float>(inkBottom) / EM * size * k;
    const float inkWidth = widest * size * k;
    // The rim counts towards the fit and the block's height, but the ink box returned is that of
    // the letters alone.
    return {size * k, CAP_HEIGHT * size * k, {cx - 0.5f * inkWidth, inkLow, inkWidth, inkHigh - inkLow}};
}
