#include "engine/KeyQueue.h"

namespace engine {

void KeyQueue::push(Key key, bool down) {
    if (m_Count == CAPACITY) return;
    m_Events[static_cast<size_t>((m_First + m_Count) % CAPACITY)] = {key, down};
    ++m_Count;
}

bool KeyQueue::willBeHeld(Key key) const {
    bool held = (m_Held & Input::bit(key)) != 0;
    for (int i = 0; i < m_Count; ++i) {
        const Event& e = m_Events[static_cast<size_t>((m_First + i) % CAPACITY)];
        if (e.key == key) held = e.down;
    }
    return held;
}

void KeyQueue::releaseAll() {
    for (int k = 0; k < KEY_COUNT; ++k) {
        const Key key = static_cast<Key>(k);
        if (willBeHeld(key)) release(key);
    }
}

void KeyQueue::applyTo(Input& input) {
    uint32_t changed = 0;
    uint32_t pressed = 0;
    while (m_Count > 0) {
        const Event e = m_Events[static_cast<size_t>(m_First)];
        const uint32_t bit = Input::bit(e.key);
        // A second change of the same key waits for the next frame, and so does everything
        // after it, so the keys keep their order.
        if ((changed & bit) != 0) break;
        m_First = (m_First + 1) % CAPACITY;
        --m_Count;
        const bool wasHeld = (m_Held & bit) != 0;
        if (e.down == wasHeld) continue;  // a repeat, or a release of a key never pressed
        changed |= bit;
        if (e.down) {
            m_Held |= bit;
            pressed |= bit;
        } else {
            m_Held &= ~bit;
        }
    }
    input.keysHeld = m_Held;
    input.keysPressed = pressed;
}

}  // namespace engine
