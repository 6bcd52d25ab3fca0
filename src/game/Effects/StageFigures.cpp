/*
 * Turns the running total of broken blocks into one stage's figures by subtracting a baseline
 * taken at its start, and counts its frames and balls.
 */
#include "game/Effects/StageFigures.h"

#include <algorithm>
#include <cstdio>

#include "game/Effects/Effects.h"
#include "game/Object/BallClass.h"

void StageFigures::start(int blocksAtStart) {
    m_Frames = 0;
    m_MostBalls = 0;
    m_BlocksAtStart = std::max(1, blocksAtStart);
    m_BrokenAtStart = Effects::g_BrokenForClear;
    m_WholeStage = true;
}

void StageFigures::resume(int blocksAtStart, int blocksLeft) {
    start(blocksAtStart);
    // Moves the baseline back by the blocks already gone: with 40 of 100 left, blocksBroken()
    // starts at 60.
    m_BrokenAtStart = Effects::g_BrokenForClear - std::clamp(m_BlocksAtStart - blocksLeft, 0, m_BlocksAtStart);
    m_WholeStage = false;
}

void StageFigures::onFrame(bool playing) {
    if (!playing) return;
    ++m_Frames;
    m_MostBalls = std::max(m_MostBalls, BallClass::countActiveBalls());
}

long long StageFigures::blocksBroken() const {
    return std::clamp<long long>(Effects::g_BrokenForClear - m_BrokenAtStart, 0, m_BlocksAtStart);
}

int StageFigures::sharePercent() const { return static_cast<int>(blocksBroken() * 100 / m_BlocksAtStart); }

void StageFigures::formatTime(int frames, char* out, size_t size) {
    // The + 30 rounds to the nearest hundredth: 100 frames give 10030 / 60 = 167, shown as
    // 0:01.67.
    const int hundredths = static_cast<int>((static_cast<long long>(std::max(0, frames)) * 100 + 30) / 60);
    const int minutes = hundredths / 6000;
    std::snprintf(out, size, "%d:%02d.%02d", minutes, hundredths / 100 % 60, hundredths % 100);
}
