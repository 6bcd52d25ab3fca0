// Which design each stage plays: the player meets design DESIGN_OF_STAGE[s] as stage s. The
// game loads by it and the designer follows it, so that later stages get the more demanding designs.
#pragma once

namespace Catalogue {

inline constexpr int DESIGN_OF_STAGE[108] = {
    0,  1,  3,  58, 2,  4,  5,  6,  7,  60, 8,  9,    //
    22, 10, 11, 12, 59, 13, 14, 15, 49, 16, 28, 64,   //
    17, 18, 68, 19, 20, 21, 23, 24, 53, 26, 27, 29,   //
    30, 31, 32, 35, 33, 34, 37, 38, 39, 36, 40, 41,   //
    42, 66, 43, 44, 45, 46, 67, 47, 48, 65, 50, 51,   //
    52, 54, 56, 57, 61, 62, 63, 55, 70, 71, 72, 73,   //
    74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85,   //
    86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97,   //
    98, 25, 69, 99, 100, 101, 102, 103, 104, 105, 106, 107,
};

inline constexpr int stageOfDesign(int design) {
    for (int s = 0; s < 108; ++s)
        if (DESIGN_OF_STAGE[s] == design) return s;
    return -1;
}

}  // namespace Catalogue
