#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/NameText.h"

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
        const char* literal = nullptr;  // in the ring: the text of a debugLiteral line
    };

    // How much a program echoes to standard error: the error lines alone (warnings, the
    // default of the programs), the game's other lines too (info), or also the lines a busy
    // frame repeats and, in the window, what the audio library says (debug).
    enum class Level { WARNINGS, INFO, DEBUG };
    static constexpr const char* LEVEL_CHOICES = "warnings, info or debug";
    // "" when `typed` names a level (any case), else what the option accepts.
    static std::string levelOf(const std::string& typed, Level& level) {
        const int found = findName(typed, {"warnings", "info", "debug"});
        if (found < 0) return "'" + typed + "' is not a level: " + LEVEL_CHOICES;
        level = static_cast<Level>(found);
        return "";
    }

    Log() : m_Ring(CAPACITY) {
        for (Line& line : m_Ring) line.text.reserve(RESERVED_LENGTH);
    }

    void debug(const std::string& text) { add(false, text.c_str()); }
    void error(const std::string& text) { add(true, text.c_str()); }
    void debug(const char* text) { add(false, text); }
    void error(const char* text) { add(true, text); }
    // A text that lives as long as the program, a string literal: the line keeps the pointer
    // and copies it out only when read. A busy frame logs a dropped sound for every other ball.
    void debugLiteral(const char* text) {
        Line& line = m_Ring[m_Count % CAPACITY];
        line.error = false;
        line.literal = text;
        ++m_Count;
        if (m_EchoRepeated) std::fprintf(stderr, "%s\n", text);
    }

    // Every line, or none but what setEchoErrors asks for.
    void setEcho(bool echo) {
        m_Echo = echo;
        m_EchoRepeated = echo;
    }
    void setEchoLevel(Level level) {
        m_EchoErrors = true;
        m_Echo = level != Level::WARNINGS;
        m_EchoRepeated = level == Level::DEBUG;
    }
    // Error lines alone to standard error, for tools whose output is their own.
    void setEchoErrors(bool echo) { m_EchoErrors = echo; }
    // The kept lines, oldest first.
    std::vector<Line> lines() const {
        std::vector<Line> ordered;
        const size_t kept = m_Count < CAPACITY ? m_Count : CAPACITY;
        ordered.reserve(kept);
        for (size_t k = m_Count - kept; k < m_Count; ++k) {
            const Line& line = m_Ring[k % CAPACITY];
            ordered.push_back({line.error, line.literal != nullptr ? std::string(line.literal) : line.text, nullptr});
        }
        return ordered;
    }
    size_t lineCount() const { return m_Count; }
    void clear() { m_Count = 0; }

private:
    void add(bool error, const char* text) {
        Line& line = m_Ring[m_Count % CAPACITY];
        line.error = error;
        line.literal = nullptr;
        line.text.assign(text);
        ++m_Count;
        if (m_Echo || (error && m_EchoErrors)) std::fprintf(stderr, "%s%s\n", error ? "error: " : "", text);
    }

    static constexpr size_t CAPACITY = 4096;
    static constexpr size_t RESERVED_LENGTH = 160;
    std::vector<Line> m_Ring;
    size_t m_Count = 0;
    bool m_Echo = false;
    bool m_EchoRepeated = false;  // the debugLiteral lines
    bool m_EchoErrors = false;
};

}  // namespace engine
