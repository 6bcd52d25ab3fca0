#pragma once

#include <array>
#include <cstdint>

#include "engine/Input.h"

namespace engine {

// Key and controller button events as a backend receives them, handed to the game a frame at
// a time: each key changes at most once a frame, so a press and its release in the same
// 1/60 s are still seen as a press, then a release on the next frame. Fixed room and no
// allocation; events beyond it are dropped (a frame never brings that many).
class KeyQueue {
public:
    void press(Key key) { push(key, true); }
    void release(Key key) { push(key, false); }
    // Lets go of every key held, as when the window loses the keyboard.
    void releaseAll();
    // Held once every queued event has been applied.
    bool willBeHeld(Key key) const;

    // Fills this frame's key fields of the input.
    void applyTo(Input& input);

private:
    struct Event {
        Key key;
        bool down;
    };
    void push(Key key, bool down);

    static constexpr int CAPACITY = 64;
    std::array<Event, CAPACITY> m_Events{};
    int m_First = 0;
    int m_Count = 0;
    uint32_t m_Held = 0;
};

}  // namespace engine
