#include "engine/Log.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

constexpr size_t KEPT = 4096;  // the lines the log keeps

const char* const DROPPED = "no empty audio src";
const char* const OTHER = "another literal";
// The same text as DROPPED at another address: a line of its own, read back alike.
const char SAME_TEXT[] = "no empty audio src";

// One write to the log, and the line it must read back as.
struct Write {
    enum Kind { LITERAL, LITERAL_TIMES, DEBUG, ERROR } kind;  // LITERAL_TIMES: one call for all times
    const char* text;
    int times;
};

// Every line written, one by one, as a log that kept each line apart would read them: the
// newest KEPT, oldest first.
std::deque<std::string> plainLines(const std::vector<Write>& writes, size_t& count) {
    std::deque<std::string> lines;
    count = 0;
    for (const Write& w : writes) {
        for (int k = 0; k < w.times; ++k) {
            lines.push_back((w.kind == Write::ERROR ? "E " : "D ") + std::string(w.text));
            if (lines.size() > KEPT) lines.pop_front();
            ++count;
        }
    }
    return lines;
}

// A literal logged many times in a row is kept as a count on one line; what the log reads back
// must be what a log of single lines would: the same lines in the same order, the same count,
// the same newest KEPT after the ring has gone round.
TEST(Log, RepeatedLiteralsReadBackAsSingleLines) {
    struct Case {
        const char* what;
        std::vector<Write> writes;
    };
    const std::vector<Case> cases = {
        {"one run", {{Write::LITERAL, DROPPED, 5}}},
        {"two literals taking turns", {{Write::LITERAL, DROPPED, 1}, {Write::LITERAL, OTHER, 1},
                                       {Write::LITERAL, DROPPED, 2}, {Write::LITERAL, OTHER, 1}}},
        {"a run broken by a copied line",
         {{Write::LITERAL, DROPPED, 3}, {Write::DEBUG, DROPPED, 1}, {Write::LITERAL, DROPPED, 2}}},
        {"an error of the same text between", {{Write::LITERAL, DROPPED, 2}, {Write::ERROR, DROPPED, 1},
                                               {Write::LITERAL, DROPPED, 2}}},
        {"the same text at another address", {{Write::LITERAL, DROPPED, 2}, {Write::LITERAL, SAME_TEXT, 2},
                                              {Write::LITERAL, DROPPED, 1}}},
        {"a run longer than the ring, then lines", {{Write::DEBUG, "first", 1}, {Write::LITERAL, DROPPED, 5000},
                                                    {Write::DEBUG, "after", 3}}},
        {"the ring's oldest run cut by newer lines",
         {{Write::LITERAL, DROPPED, 100}, {Write::DEBUG, "between", 1}, {Write::LITERAL, OTHER, 4090}}},
        {"runs logged at once, joining single lines",
         {{Write::LITERAL, DROPPED, 2}, {Write::LITERAL_TIMES, DROPPED, 700}, {Write::LITERAL_TIMES, OTHER, 3},
          {Write::LITERAL, OTHER, 1}, {Write::LITERAL_TIMES, DROPPED, 5000}, {Write::DEBUG, "after", 1}}},
        {"more entries than the ring holds", {{Write::LITERAL, DROPPED, 1}, {Write::LITERAL, OTHER, 1},
                                              {Write::DEBUG, "x", 3000}, {Write::LITERAL, DROPPED, 2000},
                                              {Write::ERROR, "y", 2000}}},
    };
    for (const Case& c : cases) {
        engine::Log log;
        for (const Write& w : c.writes) {
            if (w.kind == Write::LITERAL_TIMES) log.debugLiteral(w.text, static_cast<size_t>(w.times));
            for (int k = 0; k < w.times && w.kind != Write::LITERAL_TIMES; ++k) {
                if (w.kind == Write::LITERAL) log.debugLiteral(w.text);
                else if (w.kind == Write::DEBUG) log.debug(std::string(w.text));
                else log.error(std::string(w.text));
            }
        }
        size_t count = 0;
        const std::deque<std::string> expected = plainLines(c.writes, count);
        EXPECT_EQ(log.lineCount(), count) << c.what;
        std::deque<std::string> read;
        for (const engine::Log::Line& line : log.lines()) read.push_back((line.error ? "E " : "D ") + line.text);
        EXPECT_EQ(read, expected) << c.what;
    }
}

TEST(Log, ClearForgetsARunUnderWay) {
    engine::Log log;
    for (int k = 0; k < 3; ++k) log.debugLiteral(DROPPED);
    log.clear();
    log.debugLiteral(DROPPED);
    ASSERT_EQ(log.lineCount(), 1u);
    const std::vector<engine::Log::Line> lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, DROPPED);
}

}  // namespace
