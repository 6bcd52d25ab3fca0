#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "sim/Progress.h"

namespace {

// A progress report into a scratch file, on a clock the test moves.
class Report {
public:
    explicit Report(long total, bool terminal)
        : m_File(std::tmpfile()),
          m_Progress({"stages", "", "not cleared"}, total, m_File, terminal, [this] { return m_Now; }) {}
    ~Report() { std::fclose(m_File); }

    // Items done one by one, `seconds` apart, `missed` of them failed from `firstMissed` on.
    void run(long count, double seconds, long firstMissed = 1L << 30) {
        for (long done = 1; done <= count; ++done) {
            m_Now += seconds;
            m_Progress.update(done, done >= firstMissed ? done - firstMissed + 1 : 0);
        }
    }
    void finish() { m_Progress.finish(); }
    std::string text() const {
        std::fflush(m_File);
        std::rewind(m_File);
        std::string all;
        for (int c; (c = std::fgetc(m_File)) != EOF;) all += static_cast<char>(c);
        return all;
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::string line;
        for (char c : text()) {
            if (c != '\n') {
                line += c;
                continue;
            }
            result.push_back(line);
            line.clear();
        }
        return result;
    }

private:
    double m_Now = 100.0;
    FILE* m_File;
    Progress m_Progress;
};

// Away from a terminal a log gets a line a tenth of the way, or sooner when ten seconds pass.
TEST(Progress, LogLinesComeEveryTenthOrEveryTenSeconds) {
    Report quick(100, false);
    quick.run(100, 0.1, 95);
    const std::vector<std::string> lines = quick.lines();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "stages: 10/100 (10%), 0:01 elapsed, 0:09 left, 0 not cleared");
    EXPECT_EQ(lines[9], "stages: 100/100 (100%), 0:10 elapsed, 0:00 left, 6 not cleared");

    Report slow(1000, false);
    slow.run(30, 1.0);
    const std::vector<std::string> slowLines = slow.lines();
    ASSERT_EQ(slowLines.size(), 3u);
    EXPECT_EQ(slowLines[0], "stages: 10/1000 (1%), 0:10 elapsed, 16:30 left, 0 not cleared");
    EXPECT_EQ(slowLines[2], "stages: 30/1000 (3%), 0:30 elapsed, 16:10 left, 0 not cleared");
}

// On a terminal one bar is redrawn in place, a few times a second at most, and ends its line
// at the last figures.
TEST(Progress, TerminalBarIsRedrawnInPlaceAndEndsAtTheLastFigures) {
    Report bar(1000, true);
    bar.run(1000, 0.01, 998);
    bar.finish();
    const std::string text = bar.text();
    size_t draws = 0;
    for (char c : text) draws += c == '\r' ? 1 : 0;
    EXPECT_GE(draws, 45u);
    EXPECT_LE(draws, 55u);
    EXPECT_EQ(text.find('\n'), text.size() - 1);
    const std::string last = text.substr(text.rfind('\r'));
    EXPECT_EQ(last, "\rstages [" + std::string(Progress::BAR_WIDTH, '#') +
                        "] 1000/1000 (100%), 0:10 elapsed, 0:00 left, 3 not cleared\x1b[K\n");
}

TEST(Progress, ClockText) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "0:00"}, {-3.0, "0:00"}, {59.6, "1:00"}, {754.0, "12:34"}, {3599.0, "59:59"}, {3723.0, "1:02:03"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(Progress::clockText(seconds), text) << seconds;
}

}  // namespace
