/*
 * Prints how far a long run has come, either as a bar redrawn in place or as separate lines in a
 * log. Each update keeps the latest counts, reads the clock and decides whether enough time or
 * work has passed to print again; both styles share the same text of figures. Finishing replays
 * the last update with the throttle lifted, then ends the bar's line.
 */
#include "sim/Progress.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <cmath>
#include <utility>

namespace {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// A total of zero or less becomes 1, as the figures divide by it. The clock is set before the
// start time, which calls it.
Progress::Progress(Words words, long total, FILE* out, bool terminal, Clock clock)
    : m_Words(std::move(words)),
      m_Total(total > 0 ? total : 1),
      m_Out(out),
      m_Terminal(terminal),
      m_Clock(clock ? std::move(clock) : Clock(steadySeconds)),
      m_Start(m_Clock()),
      m_LastShown(m_Start) {}

Progress Progress::onStandardError(Words words, long total) {
    return Progress(std::move(words), total, stderr, isatty(STDERR_FILENO) == 1);
}

std::string Progress::clockText(double seconds) {
    // Rounded before it is split, so 59.6 seconds give 1:00 and not 0:60; a negative time shows as
    // 0:00.
    const long whole = static_cast<long>(std::lround(std::max(seconds, 0.0)));
    char text[32];
    if (whole >= 3600) {
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    }
    return text;
}

// "40/432 (9%), 0:12 elapsed, 1:58 left, 2 not cleared"; the time left follows the pace so far.
std::string Progress::figures(long done, long missed, double elapsed) const {
    // With 40 of 432 done in 12 seconds, 12 * 392 / 40 = 117.6 seconds remain, shown as 1:58.
    // Before the first one is done there is no pace to go by.
    const std::string left = done > 0 ? clockText(elapsed * static_cast<double>(m_Total - done) / static_cast<double>(done))
                                      : std::string("?");
    const long percent = 100 * done / m_Total;
    return std::to_string(done) + "/" + std::to_string(m_Total) + m_Words.unit + " (" + std::to_string(percent) +
           "%), " + clockText(elapsed) +
           " elapsed, " + left + " left, " + std::to_string(missed) + " " + m_Words.missed;
}

void Progress::update(long done, long missed) {
    m_Done = done;
    m_Missed = missed;
    const double now = m_Clock();
    const double elapsed = now - m_Start;
    if (m_Terminal) {
        // The first bar and the completed one are drawn however little time has passed.
        if (now - m_LastShown < BAR_EVERY_SECONDS && done < m_Total && m_Drawn) return;
        // 40 of 432 fills 24 * 40 / 432 = 2 cells. done must lie between 0 and the total, or one
        // of the two lengths turns negative.
        const int filled = static_cast<int>(static_cast<double>(BAR_WIDTH) * static_cast<double>(done) /
                                            static_cast<double>(m_Total));
        const std::string bar = std::string(static_cast<size_t>(filled), '#') +
                                std::string(static_cast<size_t>(BAR_WIDTH - filled), '.');
        // Back to the start of the line, and the rest of an older, longer line cleared.
        std::fprintf(m_Out, "\r%s [%s] %s\x1b[K", m_Words.what.c_str(), bar.c_str(),
                     figures(done, missed, elapsed).c_str());
        std::fflush(m_Out);
        m_Drawn = true;
        m_LastShown = now;
        return;
    }
    // Of 432, the first tenth is reached at 44, as 10 * 43 / 432 is still 0.
    const int tenths = static_cast<int>(10 * done / m_Total);
    if (tenths <= m_TenthsShown && now - m_LastShown < LINE_EVERY_SECONDS) return;
    std::fprintf(m_Out, "%s: %s\n", m_Words.what.c_str(), figures(done, missed, elapsed).c_str());
    std::fflush(m_Out);
    m_TenthsShown = std::max(m_TenthsShown, tenths);
    m_LastShown = now;
}

void Progress::finish() {
    if (!m_Terminal || !m_Drawn) return;
    // Makes the time since the last drawing infinite, so the update below cannot be held back.
    m_LastShown = -std::numeric_limits<double>::infinity();
    update(m_Done, m_Missed);
    std::fputc('\n', m_Out);
    std::fflush(m_Out);
}
