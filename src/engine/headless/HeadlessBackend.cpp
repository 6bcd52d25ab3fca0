/*
 * Steps the clock by the fixed frame time, then applies the scripted input queues.
 */
#include "engine/headless/HeadlessBackend.h"

namespace engine {

void HeadlessBackend::beginFrame(Engine& engine) {
    engine.time().advance(m_FrameSeconds);
    m_Pointer.applyTo(engine.input());
    m_SecondTouch.applyTo(engine.input());
    m_Keys.applyTo(engine.input());
}

}  // namespace engine
