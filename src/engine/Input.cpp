/*
 * Translates between keys and their names through one table indexed by the key's number, so its
 * order must match the enumeration.
 */
#include "engine/Input.h"

namespace engine {

namespace {
// In the order of the enumeration.
constexpr std::string_view KEY_NAMES[KEY_COUNT] = {
    "LEFT",     "RIGHT",     "UP",     "DOWN",   "A",     "D",     "SPACE",     "ENTER", "ESCAPE",
    "P",        "PAD_LEFT",  "PAD_RIGHT", "PAD_UP", "PAD_DOWN", "PAD_A", "PAD_B", "PAD_START",
    "DIGIT_0",  "DIGIT_1",   "DIGIT_2",   "DIGIT_3", "DIGIT_4", "DIGIT_5", "DIGIT_6", "DIGIT_7", "DIGIT_8",
    "DIGIT_9",
};
}  // namespace

std::string_view keyName(Key key) {
    const int index = static_cast<int>(key);
    // COUNT or a larger number gives an empty view.
    return index >= 0 && index < KEY_COUNT ? KEY_NAMES[index] : std::string_view();
}

// The match is exact, and `key` stays untouched when nothing matches.
bool keyFromName(std::string_view name, Key& key) {
    for (int i = 0; i < KEY_COUNT; ++i) {
        if (KEY_NAMES[i] == name) {
            key = static_cast<Key>(i);
            return true;
        }
    }
    return false;
}

}  // namespace engine
