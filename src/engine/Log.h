#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace engine {

// The debug and error logs. The newest lines are kept so tests and the scenario runner can
// read them; echoing to standard error is the backend's choice. Lines live in a ring of
// buffers reserved up front, so logging in the middle of a frame (a dropped sound, say) does
// not allocate.
class Log {
public:
    struct Line {
        bool error = false;
        std::string text;
    };

    Log() : m_Ring(CAPACITY) {
        for (Line& line : m_Ring) line.text.reserve(RESERVED_LENGTH);
    }

    void debug(const std::string& text) { add(false, text.c_str()); }
    void error(const std::string& text) { add(true, text.c_str()); }
    void debug(const char* text) { add(false, text); }
    void error(const char* text) { add(true, text); }

    void setEcho(bool echo) { m_Echo = echo; }
    // Error lines alone to standard error, for tools whose output is their own.
    void setEchoErrors(bool echo) { m_EchoErrors = echo; }
    // The kept lines, oldest first.
    std::vector<Line> lines() const {
        std::vector<Line> ordered;
        const size_t kept = m_Count < CAPACITY ? m_Count : CAPACITY;
        ordered.reserve(kept);
        for (size_t k = m_Count - kept; k < m_Count; ++k) ordered.push_back(m_Ring[k % CAPACITY]);
        return ordered;
    }
    size_t lineCount() const { return m_Count; }
    void clear() { m_Count = 0; }

private:
    void add(bool error, const char* text) {
        Line& line = m_Ring[m_Count % CAPACITY];
        line.error = error;
        line.text.assign(text);
        ++m_Count;
        if (m_Echo || (error && m_EchoErrors)) std::fprintf(stderr, "%s%s\n", error ? "error: " : "", text);
    }

    static constexpr size_t CAPACITY = 4096;
    static constexpr size_t RESERVED_LENGTH = 160;
    std::vector<Line> m_Ring;
    size_t m_Count = 0;
    bool m_Echo = false;
    bool m_EchoErrors = false;
};

}  // namespace engine
