// Hand-drawn pictures and a block font for the designs.
#pragma once

#include <string>
#include <vector>

namespace Art {

// Rows of colour letters: r red, o orange, y yellow, c cyan, g green, v violet,
// w white, m magenta, # unbreakable, '.' empty.
struct Picture {
    std::string name;
    std::vector<std::string> rows;
    int width() const { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
    int height() const { return static_cast<int>(rows.size()); }
};

// Cell code of a colour letter; 0 for '.', -1 for anything else.
int letterCode(char c);

// Pictures big enough to carry a stage on their own.
const std::vector<Picture>& pictures();
// Small pictures that tile into wallpapers.
const std::vector<Picture>& tiles();
// 5x7 glyph for A-Z, 0-9 and ! ? + - ; '#' marks a set pixel.
const std::vector<std::string>& glyph(char c);

}  // namespace Art
