#pragma once

#include <cstddef>

// The figures of the stage under way, for the clear and the game over: the play time (frames
// of play at the fixed step), the blocks broken for the clear, the most balls at once, and
// the share of the stage broken. Counted from what play shows (the breaks the effects hear
// of, the balls in the pools), never written back: play reads none of it.
class StageFigures {
public:
    // A stage starts with this many blocks to break.
    void start(int blocksAtStart);
    // A stage continued from a snapshot: `blocksLeft` of `blocksAtStart` are still there. Its
    // time before the continue is not known, so the time counts from here and is no record.
    void resume(int blocksAtStart, int blocksLeft);
    // Once a frame, after play has moved.
    void onFrame(bool playing);

    int frames() const { return m_Frames; }
    // Whether frames() is the whole stage's play (not a continued one's).
    bool wholeStage() const { return m_WholeStage; }
    long long blocksBroken() const;
    int mostBalls() const { return m_MostBalls; }
    // Per cent of the stage's blocks broken, rounded down: 100 only when all are.
    int sharePercent() const;

    // "1:23.45" for a time in frames.
    static void formatTime(int frames, char* out, size_t size);

private:
    int m_Frames = 0;
    int m_MostBalls = 0;
    int m_BlocksAtStart = 1;
    long long m_BrokenAtStart = 0;
    bool m_WholeStage = false;
};
