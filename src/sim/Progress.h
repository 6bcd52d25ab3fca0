#pragma once

#include <cstdio>
#include <functional>
#include <string>

// How far a long run has come, on standard error so that its results on standard output stay
// as they are: on a terminal one bar redrawn in place (done/total, elapsed, time left, and how
// many did not succeed so far); elsewhere, a CI log say, one line every tenth of the work or
// every ten seconds, whichever comes first.
class Progress {
public:
    // Seconds from any fixed start; the steady clock unless a test gives one.
    using Clock = std::function<double()>;

    struct Words {
        std::string what;    // "stages"
        std::string unit;    // after the counts: "" or " s of play"
        std::string missed;  // "not cleared"
    };

    static constexpr double LINE_EVERY_SECONDS = 10.0;
    static constexpr double BAR_EVERY_SECONDS = 0.2;
    static constexpr int BAR_WIDTH = 24;

    Progress(Words words, long total, FILE* out, bool terminal, Clock clock = {});
    // To standard error, with a bar when it is a terminal.
    static Progress onStandardError(Words words, long total);

    void update(long done, long missed);
    // The last figures, and on a terminal the end of the bar's line.
    void finish();

    // "0:07", "12:30", "1:02:03"
    static std::string clockText(double seconds);

private:
    std::string figures(long done, long missed, double elapsed) const;

    Words m_Words;
    long m_Total;
    FILE* m_Out;
    bool m_Terminal;
    Clock m_Clock;
    double m_Start;
    double m_LastShown;
    int m_TenthsShown = 0;
    long m_Done = 0;
    long m_Missed = 0;
    bool m_Drawn = false;
};
