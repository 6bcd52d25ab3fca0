#pragma once

#include <cstddef>
#include <string>

#include "game/MyStages/StageGrid.h"

// A stage as a short text a player can paste anywhere, URL included: "BS1" (the format and
// its version), then the grid compressed and a checksum, all in the URL-safe base64 alphabet
// (A-Z a-z 0-9 - _). A typical stage is under 600 characters; an empty one about 10.
//
// The grid goes row by row as runs of one code; each run is the code's place in the legend
// and its length, packed in as few bits as the run needs. The checksum is the low 24 bits of
// the FNV-1a hash of the grid's cells, so a code that decodes to another grid is refused too.
class StageCode {
public:
    static constexpr const char* PREFIX = "BS1";
    // No code the game writes is longer than a full field of alternating cells.
    static constexpr size_t MAX_LENGTH = 8192;

    // Only a full field (StageGrid::ROWS x COLUMNS) has a code.
    static std::string encode(const StageGrid& grid);
    // The grid a code holds. False, with `into` untouched and `reason` one line saying why
    // ("not a stage code", "damaged: the checksum does not match", "truncated", "made by a newer
    // version of the game"), for any text that is not a whole code of this format. Spaces and
    // line breaks around the code are ignored.
    static bool decode(const std::string& code, StageGrid& into, std::string& reason);
};
