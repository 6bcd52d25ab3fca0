#pragma once

namespace engine {

// Frame timing. Only the engine's backends advance the clocks; the game reads them and sets
// its wishes (target rate, fixed step, vertical sync, time scale).
class Time {
public:
    void setTargetFrameRate(int rate) { m_TargetFrameRate = rate; }
    int targetFrameRate() const { return m_TargetFrameRate; }
    void setFixedDeltaTime(float seconds) { m_FixedDeltaTime = seconds; }
    float fixedDeltaTime() const { return m_FixedDeltaTime; }
    void setVSyncCount(int count) { m_VSyncCount = count; }
    int vSyncCount() const { return m_VSyncCount; }
    void setTimeScale(float scale) { m_TimeScale = scale; }
    float timeScale() const { return m_TimeScale; }

    // Seconds since start-up, independent of the time scale.
    double realtimeSinceStartup() const { return m_Realtime; }
    long long frameCount() const { return m_FrameCount; }

    // For backends: one frame has begun, `seconds` after the previous one.
    void advance(double seconds) {
        m_Realtime += seconds;
        ++m_FrameCount;
    }

private:
    int m_TargetFrameRate = -1;
    float m_FixedDeltaTime = 0.02f;
    int m_VSyncCount = 1;
    float m_TimeScale = 1.0f;
    double m_Realtime = 0.0;
    long long m_FrameCount = 0;
};

}  // namespace engine
