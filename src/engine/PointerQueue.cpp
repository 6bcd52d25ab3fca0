/*
 * Moves queued pointer events into one frame's input in arrival order, stopping after a press or
 * release so that later events wait.
 */
#include "engine/PointerQueue.h"

namespace engine {

void PointerQueue::applyTo(Input& input) {
    while (!m_Pending.empty()) {
        const Event event = m_Pending.front();
        if (event.kind == Kind::MOVE) {
            m_Position = event.pixel;
            m_Pending.pop_front();
            continue;
        }
        // Nothing here clears these flags, so the queue holds at a press or release until the
        // caller resets them.
        if (input.pointerDown || input.pointerUp) break;
        m_Pending.pop_front();
        m_Position = event.pixel;
        m_Held = event.kind == Kind::DOWN;
        (m_Held ? input.pointerDown : input.pointerUp) = true;
        break;
    }
    input.pointerPosition = m_Position;
    input.pointerHeld = m_Held;
    input.secondaryDown = m_SecondaryPending;
    input.escapeDown = m_EscapePending;
    m_SecondaryPending = false;
    m_EscapePending = false;
}

}  // namespace engine
