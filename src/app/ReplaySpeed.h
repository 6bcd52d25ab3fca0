#pragma once

#include <cstdio>
#include <string>

// How many game frames a shown frame of a replay plays: 0.25x plays one every fourth shown
// frame, 4x four in each; paused, none but those stepped one at a time.
class ReplaySpeed {
public:
    static constexpr float SPEEDS[] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
    static constexpr int SPEED_COUNT = 5;

    explicit ReplaySpeed(int index = 2) : m_Index(index) {}

    float speed() const { return SPEEDS[m_Index]; }
    // As the replay's line says it: "0.25x", "1x".
    std::string text() const {
        char text[16];
        std::snprintf(text, sizeof text, speed() < 1.0f ? "%.2fx" : "%.0fx", static_cast<double>(speed()));
        return text;
    }
    bool paused() const { return m_Paused; }
    void togglePause() { m_Paused = !m_Paused; }
    void faster() { m_Index = m_Index + 1 < SPEED_COUNT ? m_Index + 1 : m_Index; }
    void slower() { m_Index = m_Index > 0 ? m_Index - 1 : 0; }
    // One frame on while paused.
    void stepOne() { m_Steps += m_Paused ? 1 : 0; }

    // The game frames of this shown frame.
    int framesNow() {
        if (!m_Paused) m_Due += SPEEDS[m_Index];
        int frames = m_Steps;
        m_Steps = 0;
        while (m_Due >= 1.0f) {
            m_Due -= 1.0f;
            ++frames;
        }
        return frames;
    }

private:
    int m_Index;
    bool m_Paused = false;
    int m_Steps = 0;
    float m_Due = 0.0f;
};
