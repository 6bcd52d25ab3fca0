#include <gtest/gtest.h>

#include <string>

#include "sim/GameNames.h"

namespace {

struct Typed {
    const char* text;
    int layout;      // -1: not a layout
    int difficulty;  // -1: not a difficulty
};

// What a person may type for a layout or a difficulty: the enumeration names and the menu's
// words, in any case, with '-', '_' or a space between the words; nothing else.
const Typed TYPED[] = {
    {"NORMAL", 0, 0},         {"normal", 0, 0},          {"Normal", 0, 0},
    {"EASY", 1, 1},           {"more_bricks", 2, -1},    {"MORE-BRICKS", 2, -1},
    {"More Bricks", 2, -1},   {"hard", 3, -1},           {"VERY EASY", -1, 1},
    {"very-easy", -1, 1},     {"VERY_EASY", -1, 1},      {"Extremely_Easy", -1, 2},
    {"extremely easy", -1, 2}, {"EXTREMELY-EASY", -1, 2}, {"", -1, -1},
    {"morebricks", -1, -1},   {"more__bricks", -1, -1},  {"very", -1, -1},
    {" normal", -1, -1},      {"normal ", -1, -1},       {"easy peasy", -1, -1},
};

TEST(GameNames, TypedNamesFindTheirValues) {
    for (const Typed& typed : TYPED) {
        EXPECT_EQ(GameNames::layoutOf(typed.text), typed.layout) << "'" << typed.text << "'";
        EXPECT_EQ(GameNames::difficultyOf(typed.text), typed.difficulty) << "'" << typed.text << "'";
    }
}

}  // namespace
