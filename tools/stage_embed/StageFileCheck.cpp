/*
 * Translates between legend characters and cell codes, checks stage text against a grid size, and
 * lists the stage files with their sizes. checkStageText walks the text once, line by line, and
 * collects problems as line and column positions instead of stopping at the first; an empty result
 * means the text fits.
 */
#include "StageFileCheck.h"

#include <cstdio>
#include "Concat.h"

namespace StageFiles {

int legendCode(char c) {
    switch (c) {
    case '.': return 0;
    case ',': return 20;
    case '#': return 11;
    case 'R': return 12;
    case 'L': return 21;
    default:
        if (c >= '1' && c <= '9') return c - '0';
        return -1;
    }
}

// Inverse of legendCode, so a new code has to be added to both switches. The '\0' returned for an
// unknown code is itself outside the legend, so checkStageText reports it if it ends up in a text.
char legendChar(int code) {
    switch (code) {
    case 0: return '.';
    case 20: return ',';
    case 11: return '#';
    case 12: return 'R';
    case 21: return 'L';
    default:
        if (code >= 1 && code <= 9) return static_cast<char>('0' + code);
        return '\0';
    }
}

namespace {

std::string describe(char c) {
    // Where char is signed, byte 0xE9 would be negative and print as FFFFFFE9; the cast keeps it
    // at 233.
    const auto u = static_cast<unsigned char>(c);
    if (c == '\r') return "carriage return (lines must end with a plain newline)";
    if (c == '\t') return "tab is not a legend character";
    if (u < 0x20 || u >= 0x7f) return [&] { char b[64]; std::snprintf(b, sizeof b, "byte 0x%02X is not a legend character", u); return std::string(b); }();
    return concat("'", c, "' is not a legend character (legend: . , 1-9 # R L)");
}

}  // namespace

std::vector<Diagnostic> checkStageText(std::string_view text, int rows, int columns) {
    std::vector<Diagnostic> out;
    if (text.empty()) {
        out.push_back({1, 1, concat("file is empty, expected ", rows, " rows of ", columns, " cells")});
        return out;
    }
    int line = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        ++line;
        const std::size_t end = text.find('\n', pos);
        const bool terminated = end != std::string_view::npos;
        const std::string_view cells = text.substr(pos, (terminated ? end : text.size()) - pos);
        // Stepping past the newline ends the loop right after a final "\n", so a well-formed file
        // gets no phantom empty row.
        pos = terminated ? end + 1 : text.size();

        if (line > rows) {
            out.push_back({line, 1, concat("extra line, a grid has exactly ", rows, " rows")});
            // One report covers all surplus lines. As line is now above rows, the check for
            // missing rows below stays quiet.
            break;
        }
        // One bad character per line is enough to point at the problem.
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (legendCode(cells[i]) < 0) {
                out.push_back({line, static_cast<int>(i) + 1, describe(cells[i])});
                break;
            }
        }
        const int length = static_cast<int>(cells.size());
        if (length != columns) {
            // Points at the first surplus or first missing cell: with 45 columns, a row of 47
            // reports column 46 and a row of 40 reports column 41.
            const int column = length > columns ? columns + 1 : length + 1;
            out.push_back({line, column, concat("row has ", length, " cells, expected ", columns)});
        }
        if (!terminated) {
            out.push_back({line, length + 1, "last line has no newline at its end"});
        }
    }
    // An unterminated last row still counts as a row here; it only gets its own newline message.
    if (line < rows) {
        out.push_back({line + 1, 1, concat("only ", line, " rows, expected ", rows)});
    }
    return out;
}

std::vector<StageFile> allStageFiles() {
    std::vector<StageFile> files;
    for (int set = 0; set < 4; ++set) {
        // Index 3 is "more_bricks" in SET_FOLDERS, the one set on the 100 by 91 grid, so
        // reordering that array means changing this test.
        const bool fine = set == 3;
        for (int d = 0; d < DESIGN_COUNT; ++d) {
            char name[16];
            std::snprintf(name, sizeof name, "%03d.txt", d);
            files.push_back({std::string(SET_FOLDERS[set]) + "/" + name, SET_FOLDERS[set], d,
                             fine ? 100 : 50, fine ? 91 : 45});
        }
    }
    files.push_back({"main_menu.txt", "", -1, 50, 45});
    return files;
}

}  // namespace StageFiles
