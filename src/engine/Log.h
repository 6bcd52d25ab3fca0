#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/NameText.h"

namespace engine {

// The debug and error logs. The newest lines are kept so tests and the scenario runner can
// read them; echoing to standard error is the backend's choice. Lines live in a ring of
// buffers reserved up front, so logging in the middle of a frame (a dropped sound, say) does
// not allocate. A literal line logged again right after itself is kept as a count on the
// first: a busy frame logs the same dropped sound hundreds of times in a row.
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
        for (Entry& entry : m_Ring) entry.line.text.reserve(RESERVED_LENGTH);
    }

    void debug(const std::string& text) { add(false, text.c_str()); }
    void error(const std::string& text) { add(true, text.c_str()); }
    void debug(const char* text) { add(false, text); }
    void error(const char* text) { add(true, text); }
    // A text that lives as long as the program, a string literal: the line keeps the pointer
    // and copies it out only when read. A busy frame logs a dropped sound for every other ball.
    void debugLiteral(const char* text) { debugLiteral(text, 1); }
    // The same line `times` times in a row, as that many calls would log it.
    void debugLiteral(const char* text, size_t times) {
        if (times == 0) return;
        m_Count += times;
        Entry* last = m_Entries > 0 ? &m_Ring[(m_Entries - 1) % CAPACITY] : nullptr;
        if (last != nullptr && last->line.literal == text && !last->line.error) {
            last->repeats += times;
        } else {
            Entry& entry = m_Ring[m_Entries++ % CAPACITY];
            entry.line.error = false;
            entry.line.literal = text;
            entry.repeats = times;
        }
        if (m_EchoRepeated) {
            for (size_t k = 0; k < times; ++k) std::fprintf(stderr, "%s\n", text);
        }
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
    // The kept lines (the newest CAPACITY), oldest first.
    std::vector<Line> lines() const {
        const size_t kept = m_Count < CAPACITY ? m_Count : CAPACITY;
        std::vector<Line> ordered(kept);
        // From the newest entry back; the ring's entries hold at least a line each, so the
        // kept lines are all in it.
        size_t filled = 0;
        for (size_t e = m_Entries; filled < kept; --e) {
            const Entry& entry = m_Ring[(e - 1) % CAPACITY];
            const Line& line = entry.line;
            const size_t take = entry.repeats < kept - filled ? entry.repeats : kept - filled;
            for (size_t k = 0; k < take; ++k) {
                Line& out = ordered[kept - 1 - filled++];
                out.error = line.error;
                out.text = line.literal != nullptr ? std::string(line.literal) : line.text;
            }
        }
        return ordered;
    }
    size_t lineCount() const { return m_Count; }
    void clear() { m_Count = m_Entries = 0; }

private:
    // A line of the ring and how many times in a row it was logged.
    struct Entry {
        Line line;
        size_t repeats = 0;
    };

    void add(bool error, const char* text) {
        Entry& entry = m_Ring[m_Entries++ % CAPACITY];
        entry.line.error = error;
        entry.line.literal = nullptr;
        entry.line.text.assign(text);
        entry.repeats = 1;
        ++m_Count;
        if (m_Echo || (error && m_EchoErrors)) std::fprintf(stderr, "%s%s\n", error ? "error: " : "", text);
    }

    static constexpr size_t CAPACITY = 4096;
    static constexpr size_t RESERVED_LENGTH = 160;
    std::vector<Entry> m_Ring;
    size_t m_Count = 0;    // lines logged since the last clear
    size_t m_Entries = 0;  // entries written since the last clear
    bool m_Echo = false;
    bool m_EchoRepeated = false;  // the debugLiteral lines
    bool m_EchoErrors = false;
};

}  // namespace engine
