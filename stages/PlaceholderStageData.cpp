// Stand-in until the designs are generated: every design is an empty field.
#include <string>

#include "brickstorm/StageData.h"

namespace StageData {
int rows(Set set) { return set == Set::MORE_BRICKS ? 100 : 50; }
int columns(Set set) { return set == Set::MORE_BRICKS ? 91 : 45; }
// Ignores the design number. The strings are static, so the returned pointers stay valid; their
// lengths must match rows() * columns(), 2250 or 9100 characters.
const char* designText(Set set, int) {
    static const std::string small(50 * 45, '.');
    static const std::string large(100 * 91, '.');
    return set == Set::MORE_BRICKS ? large.c_str() : small.c_str();
}
const char* mainMenuText() { return designText(Set::NORMAL, 0); }
int cellCode(char c) {
    switch (c) {
        case '.': return 0;
        case ',': return 20;
        case '#': return 11;
        case 'R': return 12;
        case 'L': return 21;
        // Digits map to their own value, so '7' gives 7, while '0' is not a legend digit.
        default: return c >= '1' && c <= '9' ? c - '0' : 0;
    }
}
}  // namespace StageData
