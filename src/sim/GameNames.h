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
    // A stage as a person types it, the level number the game shows (1 to 108), into the 0-based
    // stage the counters hold; "" or what is wrong with the text. `stage` is left as it was
    // when the text is refused.
    static std::string readLevel(const std::string& typed, int& stage);
    // "A-B" or "A", levels as above, A at most B.
    static std::string readLevelRange(const std::string& typed, int& first, int& last);

    // What the options that take them accept, for their help and their refusals.
    static const char* LAYOUT_CHOICES;
    static const char* DIFFICULTY_CHOICES;
};
