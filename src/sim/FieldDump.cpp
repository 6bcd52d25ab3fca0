/*
 * Prints the block field as text, row by row, turning each live block's colour code into one
 * character and ending every row with a newline.
 */
#include "sim/FieldDump.h"

#include "game/Object/BlockClass.h"

namespace {
char legendCharacter(int code) {
    switch (code) {
        case 11: return '#';
        case 12: return 'R';
        case 20: return ',';
        case 21: return 'L';
        // An unknown code becomes '?', so the columns stay aligned.
        default: return code >= 1 && code <= 9 ? static_cast<char>('0' + code) : '?';
    }
}
}  // namespace

std::string dumpField() {
    std::string text;
    for (int j = 0; j < BlockClass::g_BLOCK_NUM_Y; ++j) {
        for (int i = 0; i < BlockClass::g_BLOCK_NUM_X; ++i) {
            const BlockClass& block = *BlockClass::m_BlockClass[j][i];
            text += block.status == 1 ? legendCharacter(block.color) : '.';
        }
        text += '\n';
    }
    return text;
}
