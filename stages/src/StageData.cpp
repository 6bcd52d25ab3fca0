/*
 * Looks up design texts in the generated tables by set and design number, and translates single
 * legend characters into cell codes. Callers get pointers into the tables, not copies.
 */
#include "brickstorm/StageData.h"

#include "StageTables.h"

namespace StageData {

int rows(Set set) { return set == Set::MORE_BRICKS ? 100 : 50; }

int columns(Set set) { return set == Set::MORE_BRICKS ? 91 : 45; }

const char* designText(Set set, int design) {
    // Each table has exactly 108 entries, so this check must come before the indexing.
    if (design < 0 || design >= 108) return nullptr;
    switch (set) {
    case Set::NORMAL: return Tables::normal[design];
    case Set::EASY: return Tables::easy[design];
    case Set::HARD: return Tables::hard[design];
    case Set::MORE_BRICKS: return Tables::moreBricks[design];
    }
    return nullptr;
}

const char* mainMenuText() { return Tables::mainMenu; }

int cellCode(char legendChar) {
    switch (legendChar) {
    case '.': return 0;
    case ',': return 20;
    case '#': return 11;
    case 'R': return 12;
    case 'L': return 21;
    default:
        // '0' is left out on purpose of the range: an empty cell is written '.'.
        if (legendChar >= '1' && legendChar <= '9') return legendChar - '0';
        return -1;
    }
}

}  // namespace StageData
