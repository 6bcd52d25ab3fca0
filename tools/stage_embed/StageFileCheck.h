// Format checks shared by the stage embedder, the stage designer and the tests.
// A stage file holds one line per grid row and one legend character per cell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace StageFiles {

struct Diagnostic {
    int line;    // 1-based
    int column;  // 1-based
    std::string message;
};

// Cell code of a legend character, or -1 when the character is not in the legend.
int legendCode(char c);
// Legend character of a cell code, or '\0' when the code has no character.
char legendChar(int code);

// Every problem that keeps the text from being a grid of `rows` lines of `columns` cells.
std::vector<Diagnostic> checkStageText(std::string_view text, int rows, int columns);

struct StageFile {
    std::string relativePath;  // e.g. "hard/044.txt"
    std::string folder;        // "normal", "easy", "hard", "more_bricks" or "" for the menu grid
    int design;                // 0..107, or -1 for the menu grid
    int rows;
    int columns;
};

inline constexpr int DESIGN_COUNT = 108;
inline constexpr const char* SET_FOLDERS[4] = {"normal", "easy", "hard", "more_bricks"};

// The 433 files the game needs, sets in the order above, designs in ascending order, menu grid last.
std::vector<StageFile> allStageFiles();

}  // namespace StageFiles
