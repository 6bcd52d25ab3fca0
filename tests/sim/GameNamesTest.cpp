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

struct Range {
    const char* text;
    int first;  // -1: refused
    int last;
};

// Stages are typed as the game shows them, levels 1 to 108, and held 0-based.
const Range RANGES[] = {
    {"1", 0, 0},      {"108", 107, 107}, {"1-108", 0, 107}, {"5-9", 4, 8},  {"7-7", 6, 6},
    {"0", -1, -1},    {"109", -1, -1},   {"0-4", -1, -1},   {"9-3", -1, -1}, {"5-", -1, -1},
    {"-5", -1, -1},   {"1.5", -1, -1},   {"", -1, -1},      {"1-2-3", -1, -1}, {"one", -1, -1},
};

TEST(GameNames, StagesAreTypedAsLevels) {
    for (const Range& range : RANGES) {
        int first = -1;
        int last = -1;
        const std::string error = GameNames::readLevelRange(range.text, first, last);
        EXPECT_EQ(error.empty(), range.first >= 0) << "'" << range.text << "': " << error;
        EXPECT_EQ(first, range.first) << "'" << range.text << "'";
        EXPECT_EQ(last, range.last) << "'" << range.text << "'";
        int stage = -1;
        const bool single = std::string(range.text).find('-') == std::string::npos;
        if (single) {
            EXPECT_EQ(GameNames::readLevel(range.text, stage).empty(), range.first >= 0) << range.text;
            EXPECT_EQ(stage, range.first) << "'" << range.text << "'";
        }
    }
}

}  // namespace
