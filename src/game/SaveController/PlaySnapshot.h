#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/GameControllerScript.h"

// The whole play state as bytes: mode and stage, the field's geometry, every block, ball,
// item and missile, the racket, the touch state, the counters of the play panel and the ad
// controller, and the random generator. Written when the application pauses during play (the
// resume file), kept in memory for the window's instant replay, and at the start of every
// replay. The format is in docs/saves.md.
class PlaySnapshot {
public:
    static constexpr char MAGIC[8] = {'B', 'S', 'T', 'O', 'R', 'M', 'S', 'N'};
    // 2: the keys' steering and focus, the button held down, and the random generator's
    // whole state in place of a count of numbers to draw again.
    static constexpr uint32_t FORMAT_VERSION = 2;
    // Magic, version, payload size, payload checksum.
    static constexpr size_t HEADER_SIZE = 8 + 4 + 4 + 8;

    // The size of the largest snapshot, a more-bricks field: reserve it and capture never
    // allocates. Known once the pools are filled (at start-up); 0 before.
    static size_t maxSize();

    // The state the game is in now; `state` and `previous` are the game states to put back,
    // `unixTime` when it was taken. `out` is cleared first.
    static void capture(std::vector<uint8_t>& out, GC::GameState state, GC::GameState previous, int64_t unixTime);

    // What the snapshot is for: the resume file holds the pause alone, as it is written.
    enum class Use { ANY, RESUME };
    // Empty when the bytes are a snapshot this game can restore on this screen, every value
    // within the range play gives it; otherwise why not, in a few words ("truncated: 120 of
    // 245871 bytes", "damaged: ball 12 vX is nan, not -34 to 34"). Takes a few milliseconds
    // at most, whatever the values.
    static std::string check(const uint8_t* data, size_t size, Use use = Use::ANY);

    struct Restored {
        GC::GameState state = GC::GameState::PAUSE;
        GC::GameState previous = GC::GameState::PLAY_____PLAYING;
        int64_t unixTime = 0;
    };
    // A game continued in a later run is a new start of the game: the ad controller's pacing
    // counters stay those of this run, from zero as at any start. A replay puts them back as
    // they were.
    enum class Counters { OF_THIS_RUN, AS_THEY_WERE };
    // Puts the play state back (not the game state: the caller enters the one it wants).
    // The bytes must have passed check().
    static Restored restore(const uint8_t* data, size_t size, Counters counters = Counters::OF_THIS_RUN);
    // Restores and enters the game state the snapshot holds, with its previous state.
    static void restoreExactly(const uint8_t* data, size_t size);
};
