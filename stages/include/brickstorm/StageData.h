// The stage designs as they ship: the text of every grid, compiled in at build time.
// Turning the text into cell codes is left to the loader, which only needs one design at a time.
#pragma once

namespace StageData {

enum class Set { NORMAL, EASY, HARD, MORE_BRICKS };

int rows(Set set);     // 50, or 100 for MORE_BRICKS
int columns(Set set);  // 45, or 91 for MORE_BRICKS

// rows(set) * columns(set) legend characters, row 0 first, no newlines, for design 0..107;
// nullptr for any other design number (the catalogue never asks for one).
const char* designText(Set set, int design);

// The main-menu grid: 50 * 45 legend characters, row 0 first.
const char* mainMenuText();

// '.' -> 0, ',' -> 20, '1'..'9' -> 1..9, '#' -> 11, 'R' -> 12, 'L' -> 21; -1 for any other character.
int cellCode(char legendChar);

}  // namespace StageData
