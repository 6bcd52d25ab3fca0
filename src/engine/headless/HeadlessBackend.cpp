#include "engine/headless/HeadlessBackend.h"

namespace engine {

void HeadlessBackend::pointerDown(Vec2 pixel) { m_Pending.push_back({Kind::DOWN, pixel}); }
void HeadlessBackend::pointerMove(Vec2 pixel) { m_Pending.push_back({Kind::MOVE, pixel}); }
void HeadlessBackend::pointerUp() { m_Pending.push_back({Kind::UP, m_Position}); }

void HeadlessBackend::beginFrame(Engine& engine) {
    engine.time().advance(m_FrameSeconds);
    Input& input = engine.input();
    // One press or release per frame, as a finger can't do both in 1/60 s; moves before it
    // are applied at once.
    while (!m_Pending.empty()) {
        const Event event = m_Pending.front();
        if (event.kind == Kind::MOVE) {
            m_Position = event.pixel;
            m_Pending.pop_front();
            continue;
        }
        if (input.pointerDown || input.pointerUp) break;
        m_Pending.pop_front();
        if (event.kind == Kind::DOWN) {
            m_Position = event.pixel;
            m_Held = true;
            input.pointerDown = true;
        } else {
            m_Held = false;
            input.pointerUp = true;
        }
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
