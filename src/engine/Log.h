#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace engine {

// The debug and error logs. Lines are kept so tests and the scenario runner can read them;
// echoing to standard error is the backend's choice.
class Log {
public:
    struct Line {
        bool error = false;
        std::string text;
    };

    void debug(const std::string& text) { add(false, text); }
    void error(const std::string& text) { add(true, text); }

    void setEcho(bool echo) { m_Echo = echo; }
    const std::vector<Line>& lines() const { return m_Lines; }
    void clear() { m_Lines.clear(); }

private:
    void add(bool error, const std::string& text) {
        if (m_Lines.size() < MAX_KEPT) m_Lines.push_back({error, text});
        if (m_Echo) std::fprintf(stderr, "%s%s\n", error ? "error: " : "", text.c_str());
    }

    static constexpr size_t MAX_KEPT = 100000;  // a long soak must not grow without bound
    std::vector<Line> m_Lines;
    bool m_Echo = false;
};

}  // namespace engine
