/*
 * Folds both names one character at a time and compares them, so they must have equal length; the
 * list search returns the first match.
 */
#include "engine/NameText.h"

#include <cctype>

namespace engine {

namespace {

char folded(char c) {
    if (c == '-' || c == ' ') return '_';
    // tolower is undefined for a negative char, hence the cast to unsigned char first.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

bool sameName(const std::string& typed, const std::string& name) {
    if (typed.size() != name.size()) return false;
    for (size_t i = 0; i < typed.size(); ++i) {
        if (folded(typed[i]) != folded(name[i])) return false;
    }
    return true;
}

int findName(const std::string& typed, const std::vector<std::string>& names) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (sameName(typed, names[i])) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
