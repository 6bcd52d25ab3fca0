#pragma once

#include <string>

// What tells the colour codes apart without their colour. With the block-pattern option on,
// every colour of the table is drawn with a pattern of its own over the block's face, and the
// go-through ball (colour code 3) is ringed; off, the plain pictures. The display side only:
// no rule of play reads it.
class ColorPatterns {
public:
    // The colour codes with a colour of their own, and 0 standing for all the white ones.
    static constexpr int CODES[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 11, 12, 21};
    static constexpr int CODE_COUNT = static_cast<int>(sizeof(CODES) / sizeof(CODES[0]));

    // The code whose look a cell code takes: itself if it has a colour, else 0.
    static int lookOf(int code);
    // The picture of a block or a ball of that colour code, as the option stands now (without
    // patterns, the unbreakable code's block is metal).
    static const std::string& blockSprite(int code);
    static const std::string& ballSprite(int code);
    // The patterned pictures by code, whatever the option: "block_p12", "ball_p3".
    static const std::string& patternedBlockSprite(int code);
    static const std::string& patternedBallSprite();
};
