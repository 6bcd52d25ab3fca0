// Stage codes: every design of the 45 by 50 sets goes through a code and back unchanged, in
// the length a player can paste; damaged, truncated and foreign codes are refused and leave
// the grid as it was. The more-bricks set's 91 by 100 field has no code: it does not fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "brickstorm/StageData.h"
#include "game/Levels/StageCatalogue.h"
#include "game/MyStages/StageCode.h"

namespace {

// Reads exactly ROWS by COLUMNS cells, so it suits the sets of that size and not MORE_BRICKS,
// whose field is larger.
StageGrid designGrid(StageData::Set set, int design) {
    StageGrid grid;
    for (int r = 0; r < StageGrid::ROWS; ++r) {
        for (int c = 0; c < StageGrid::COLUMNS; ++c) {
            grid.set(r, c, static_cast<int8_t>(StageCatalogue::cell(set, design, r, c)));
        }
    }
    return grid;
}

// The main menu's field belongs to none of the sets, so it needs a reader of its own to join the
// round trip.
StageGrid mainMenuGrid() {
    StageGrid grid;
    for (int r = 0; r < StageGrid::ROWS; ++r) {
        for (int c = 0; c < StageGrid::COLUMNS; ++c) grid.set(r, c, static_cast<int8_t>(StageCatalogue::mainMenuCell(r, c)));
    }
    return grid;
}

// Letters, digits, '-' and '_' need no escaping in an address; '+', '/' and '=' would fail here.
bool isUrlSafe(const std::string& code) {
    return std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

TEST(StageCode, EveryDesignOfTheNormalSizedSetsComesBackFromItsCode) {
    const StageData::Set sets[] = {StageData::Set::NORMAL, StageData::Set::EASY, StageData::Set::HARD};
    // The length of each design's code is gathered for the median; the main menu's is not among
    // them.
    std::vector<size_t> lengths;
    for (const StageData::Set set : sets) {
        for (int design = 0; design < StageCatalogue::DESIGN_COUNT; ++design) {
            SCOPED_TRACE("set " + std::to_string(static_cast<int>(set)) + " design " + std::to_string(design));
            const StageGrid grid = designGrid(set, design);
            const std::string code = StageCode::encode(grid);
            EXPECT_TRUE(isUrlSafe(code)) << code;
            // A new empty grid for each design, so an equal result cannot be left over from the
            // design before.
            StageGrid back;
            std::string reason;
            ASSERT_TRUE(StageCode::decode(code, back, reason)) << reason;
            EXPECT_EQ(back, grid);
            lengths.push_back(code.size());
        }
    }
    StageGrid back;
    std::string reason;
    ASSERT_TRUE(StageCode::decode(StageCode::encode(mainMenuGrid()), back, reason)) << reason;
    EXPECT_EQ(back, mainMenuGrid());
    // A typical stage, the median design, fits in 600 characters.
    std::sort(lengths.begin(), lengths.end());
    // Right only after the sort. For an even count this takes the upper of the two middle lengths:
    // of six, the fourth.
    const size_t median = lengths[lengths.size() / 2];
    EXPECT_LE(median, 600u);
    // Printed for information; the median alone is checked.
    std::printf("code lengths: shortest %zu, median %zu, longest %zu\n", lengths.front(), median, lengths.back());
}

TEST(StageCode, OnlyAWholeNormalFieldHasACode) {
    // A grid of another size gives an empty string as its answer.
    EXPECT_EQ(StageCode::encode(StageGrid(10, 10)), "");
    EXPECT_EQ(StageData::rows(StageData::Set::MORE_BRICKS), 100);  // the fine field: twice too tall and wide
    // An empty field is 45 * 50 = 2250 cells, and its code has to fit in 16 characters, so long
    // runs of equal cells must cost next to nothing.
    const std::string empty = StageCode::encode(StageGrid());
    EXPECT_LE(empty.size(), 16u);
}

// The text is taken by value, so the caller's code stays whole for the next case. The position
// must lie inside it.
std::string replaced(std::string text, size_t at, char c) {
    text[at] = c;
    return text;
}

TEST(StageCode, RefusesCodesThatAreNotWholeCodesOfThisVersion) {
    StageGrid sample = designGrid(StageData::Set::HARD, 17);
    const std::string code = StageCode::encode(sample);
    // Makes sure that the middle, at least 20 here, lies well clear of the prefix and of position
    // 4, which is changed separately.
    ASSERT_GT(code.size(), 40u);
    // A character changed in the middle of the cells, and one in the checksum.
    const size_t middle = code.size() / 2;
    // The replacement depends on what is there: writing 'A' over an 'A' would leave a good code
    // that decodes.
    const std::string flipped = replaced(code, middle, code[middle] == 'A' ? 'B' : 'A');
    const std::string badChecksum = replaced(code, 4, code[4] == 'A' ? 'B' : 'A');
    // The reason is compared by its beginning, so a case names just the part that matters. An
    // empty beginning accepts whatever reason is given, as for the lost last character.
    struct Case {
        const char* name;
        std::string text;
        std::string reasonStart;
    };
    // The last text is the three characters of the prefix longer than MAX_LENGTH, so it must be
    // refused for its length.
    const std::vector<Case> cases = {
        {"empty", "", "not a stage code"},
        {"a word", "hello", "not a stage code"},
        {"an address", "https://example.org/#stage=", "not a stage code"},
        {"another version", "BS2" + code.substr(3), "a stage code of another version"},
        {"prefix only", "BS1", "truncated"},
        {"truncated by half", code.substr(0, code.size() / 2), "truncated"},
        {"last character lost", code.substr(0, code.size() - 1), ""},
        {"a cell changed", flipped, "damaged"},
        {"the checksum changed", badChecksum, "damaged: the checksum"},
        {"a foreign character", replaced(code, middle, '+'), "damaged: it has a character"},
        {"more after the field", code + "AAAA", "damaged"},
        {"far too long", "BS1" + std::string(StageCode::MAX_LENGTH, 'A'), "not a stage code: longer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The target starts with a design in it, so a decode that emptied the grid before failing
        // would be noticed.
        StageGrid grid = sample;
        grid.set(0, 0, 5);
        const StageGrid before = grid;
        std::string reason;
        EXPECT_FALSE(StageCode::decode(c.text, grid, reason));
        EXPECT_EQ(grid, before);
        // With a start position of 0, rfind looks at the beginning alone: 0 means that the reason
        // starts with these words.
        EXPECT_EQ(reason.rfind(c.reasonStart, 0), 0u) << reason;
        // The reason must be a single line.
        EXPECT_EQ(reason.find('\n'), std::string::npos);
        EXPECT_FALSE(reason.empty());
    }
}

TEST(StageCode, SpacesAndLineBreaksAroundACodeAreIgnored) {
    const StageGrid grid = designGrid(StageData::Set::EASY, 3);
    StageGrid back;
    std::string reason;
    // Blanks in front and a Windows line break behind, as may come along when a code is pasted.
    ASSERT_TRUE(StageCode::decode("  " + StageCode::encode(grid) + "\r\n", back, reason)) << reason;
    EXPECT_EQ(back, grid);
}

}  // namespace
