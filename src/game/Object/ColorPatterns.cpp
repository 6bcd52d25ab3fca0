#include "game/Object/ColorPatterns.h"

#include <array>

#include "game/PlayerOptions.h"

namespace {

// Short enough for a string's own room: setting a sprite by one of these copies no memory.
std::array<std::string, ColorPatterns::CODE_COUNT> makeBlockNames() {
    std::array<std::string, ColorPatterns::CODE_COUNT> names;
    for (int i = 0; i < ColorPatterns::CODE_COUNT; ++i) names[i] = "block_p" + std::to_string(ColorPatterns::CODES[i]);
    return names;
}

// Built on the first call and kept, so the references handed out stay valid.
const std::array<std::string, ColorPatterns::CODE_COUNT>& blockNames() {
    static const std::array<std::string, ColorPatterns::CODE_COUNT> names = makeBlockNames();
    return names;
}

// Gives the position in CODES, not the code: 12 is at 10 and yields "block_p12". An unlisted code
// such as 6 falls back to 0, the white entry, so the result can index blockNames() without a range
// check.
int indexOf(int code) {
    for (int i = 0; i < ColorPatterns::CODE_COUNT; ++i) {
        if (ColorPatterns::CODES[i] == code) return i;
    }
    return 0;
}

const std::string PLAIN_BLOCK = "block";
// The plain look of the one code that never breaks: metal, not a colour.
constexpr int UNBREAKABLE_CODE = 11;
const std::string STEEL_BLOCK = "block_steel";
const std::string PLAIN_BALL = "ball";
const std::string RINGED_BALL = "ball_p3";

}  // namespace

int ColorPatterns::lookOf(int code) { return CODES[indexOf(code)]; }

const std::string& ColorPatterns::patternedBlockSprite(int code) { return blockNames()[static_cast<size_t>(indexOf(code))]; }

const std::string& ColorPatterns::patternedBallSprite() { return RINGED_BALL; }

const std::string& ColorPatterns::blockSprite(int code) {
    if (PlayerOptions::g_BlockPatterns != 0) return patternedBlockSprite(code);
    return code == UNBREAKABLE_CODE ? STEEL_BLOCK : PLAIN_BLOCK;
}

const std::string& ColorPatterns::ballSprite(int code) {
    return PlayerOptions::g_BlockPatterns != 0 && code == 3 ? RINGED_BALL : PLAIN_BALL;
}
