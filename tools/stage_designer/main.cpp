// stage_designer OUT_DIR [--summary]
// Writes every stage design of the game into OUT_DIR: normal/, easy/, hard/, more_bricks/
// (000.txt .. 107.txt each) and main_menu.txt. Same output on every run and every machine.
#include "brickstorm/Catalogue.h"
#include "Designer.h"
#include "StageFileCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Returns false after printing the first problem, or when the stream reports an error. The check
// comes before the file is opened, because trunc would wipe an existing stage even if the new text
// were then refused.
bool writeStage(const fs::path& path, const std::string& text, int rows, int cols) {
    // Never write a file the embedder would reject.
    const auto problems = StageFiles::checkStageText(text, rows, cols);
    if (!problems.empty()) {
        std::cerr << path.string() << ':' << problems[0].line << ':' << problems[0].column << ": " << problems[0].message << '\n';
        return false;
    }
    // An ofstream does not create missing folders, so the set's folder has to exist before the
    // open.
    fs::create_directories(path.parent_path());
    // Binary mode keeps '\n' as a single byte on Windows too; a translated "\r\n" would make
    // checkStageText report a carriage return when the file is read back unchanged.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::string(argv[2]) != "--summary")) {
        std::cerr << "usage: stage_designer OUT_DIR [--summary]\n";
        // Exit code 2 means wrong arguments, 1 a stage that could not be written.
        return 2;
    }
    const fs::path outDir = argv[1];
    const bool summary = argc == 3;

    for (Designer::SetId set : Designer::ALL_SETS) {
        const auto designs = Designer::designSet(set);
        std::vector<int> counts;
        int withWalls = 0;
        for (int d = 0; d < static_cast<int>(designs.size()); ++d) {
            const Grid& g = designs[static_cast<std::size_t>(d)];
            char name[16];
            std::snprintf(name, sizeof name, "%03d.txt", d);
            // The first failure ends the run, leaving the files written so far in place.
            if (!writeStage(outDir / Designer::folderName(set) / name, Designer::toText(g), g.rows, g.cols)) return 1;
            // Read after designSet has run for this set, and indexed by the same design number.
            const auto& s = Designer::lastSummaries(set)[static_cast<std::size_t>(d)];
            if (summary) {
                std::printf("%s/%s  stage %3d  breakable %5d  unbreakable %4d  repairs %d  %s\n", Designer::folderName(set),
                            name, Catalogue::stageOfDesign(d), s.breakable, s.unbreakable, s.repairs, s.recipe.c_str());
            }
            int breakable = 0, walls = 0;
            // Counted from the cells themselves, not taken from the summary. Only code 11 counts
            // as a wall here; code 20 adds to neither total.
            for (int v : g.cells) breakable += isBreakable(v), walls += v == 11;
            counts.push_back(breakable);
            withWalls += walls > 0;
        }
        if (summary) {
            // Sorting puts the minimum first and the maximum last, and the median needs it too:
            // with 108 counts, index 54 is the upper of the two middle values.
            std::sort(counts.begin(), counts.end());
            std::printf("%s: median %d blocks (min %d, max %d), %d of %zu with unbreakable blocks\n\n",
                        Designer::folderName(set), counts[counts.size() / 2], counts.front(), counts.back(), withWalls,
                        counts.size());
        }
    }
    const Grid menu = Designer::mainMenu();
    if (!writeStage(outDir / "main_menu.txt", Designer::toText(menu), menu.rows, menu.cols)) return 1;
    return 0;
}
