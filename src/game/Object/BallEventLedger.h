#pragma once

#include <cstdint>

// The answers a ball's frame asks of the sounds and the effects: the collision sound, an
// unbreakable block's flash and clink, a broken block's burst and break sound, a lost ball's
// mark and sound. The ball loop writes them down as the balls move, and they are answered after
// it, all of them in the order they were asked for: so the sound controller, the feedback
// sounds, the effects' budgets and pool and the log see the same requests in the same order,
// and count, drop, thin and log them as if each had been answered where it was asked. Nothing
// the ball loop reads is written by an answer (the blocks' breaks and the item drops, which
// draw the game's random numbers, happen where they are, in the loop), so the balls decide as
// before. The ball's frame is then a store per answer, instead of a few calls into code that
// mostly finds its budget spent or its group of sources busy.
class BallEventLedger {
public:
    // The collision sound alone: a wall, the racket, a hit that only wears a block.
    static void collisionSound() { add(Event::SOUND, 0, 0); }
    // The collision sound and the answer to a hit on the unbreakable block in cell (i, j).
    static void unbreakableHit(int i, int j) { add(Event::SOUND_AND_FLASH, i, j); }
    // The collision sound and the answer to the break of the block in cell (i, j), which is
    // switched off by now: whether it counted for the clear is taken while it was still live.
    static void blockBroken(int i, int j, bool countedForClear) {
        add(countedForClear ? Event::SOUND_AND_BREAK_FOR_CLEAR : Event::SOUND_AND_BREAK, i, j);
    }
    // A ball lost at (x, y).
    static void ballLost(float x, float y) {
        Entry& entry = next();
        entry.event = Event::BALL_LOST;
        entry.x = x;
        entry.y = y;
        if (g_AnswerAtOnce) answer();
    }

    // Answers everything written down, in order, and starts again empty.
    static void answer();
    // Entries written down and not yet answered.
    static int pending() { return g_Count; }

    // Each answer where it is asked for, as without the ledger: tests compare the two.
    static bool g_AnswerAtOnce;

    // Entries kept before they are answered; a frame that asks for more answers the first
    // CAPACITY in the middle of the ball loop, which changes nothing, since no answer writes
    // what the loop reads.
    static constexpr int CAPACITY = 4096;

private:
    enum class Event : std::uint8_t { SOUND, SOUND_AND_FLASH, SOUND_AND_BREAK, SOUND_AND_BREAK_FOR_CLEAR, BALL_LOST };
    struct Entry {
        Event event;
        std::uint8_t i, j;  // the cell: at most 91 columns and 100 rows
        float x, y;         // where a ball was lost
    };

    static Entry& next() {
        if (g_Count == CAPACITY) answer();
        return g_Entries[g_Count++];
    }
    static void add(Event event, int i, int j) {
        Entry& entry = next();
        entry.event = event;
        entry.i = static_cast<std::uint8_t>(i);
        entry.j = static_cast<std::uint8_t>(j);
        if (g_AnswerAtOnce) answer();
    }
    static void answerOne(const Entry& entry);
    // The collision sound, and perhaps a flash: what most entries of a busy frame are.
    static bool hitOnly(Event event) { return event == Event::SOUND || event == Event::SOUND_AND_FLASH; }
    // Entries from to to (exclusive), all hitOnly, `flashes` of them with a flash.
    static void answerRun(int from, int to, long long flashes);

    static Entry g_Entries[CAPACITY];
    static int g_Count;
};
