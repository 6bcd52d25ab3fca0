#pragma once

#include <string>
#include <vector>

// The enumeration names scripts read and write, by value.
struct GameNames {
    static const std::vector<std::string>& gameStates();
    static const std::vector<std::string>& layouts();
    static const std::vector<std::string>& difficulties();
    // The words the difficulty buttons show, by value: "VERY EASY" is EASY.
    static const std::vector<std::string>& difficultyWords();

    // The value a person typed on a command line: the enumeration name or the menu's word, in
    // any case, with '-', '_' or a space between words; -1 when it is neither.
    static int layoutOf(const std::string& typed);
    static int difficultyOf(const std::string& typed);
    // What the options that take them accept, for their help and their refusals.
    static const char* LAYOUT_CHOICES;
    static const char* DIFFICULTY_CHOICES;
};
