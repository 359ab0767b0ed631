/*
 * Walks the event list with m_next, which only moves forward; Poll hands out events until one is
 * not yet due or belongs to a level whose ResetClock has not come.
 */
#include "engine/input/ReplaySource.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace engine {

void ReplaySource::ResetClock(const Engine& engine) {
    m_origin = engine.GetTime().unscaledTime;
    m_resetSinceDelivery = true;
}

void ReplaySource::Poll(Engine& engine, std::vector<PointerEvent>& out) {
    const double now = engine.GetTime().unscaledTime - m_origin;
    const Camera* cam = Camera::GetMain(engine);
    while (m_next < m_events.size()) {
        const ReplayEvent& e = m_events[m_next];
        const bool nextLevel = m_next > 0 && e.time < m_events[m_next - 1].time;
        // With times 5.2 then 0.3, delivering the first clears the flag, so the second waits until
        // ResetClock sets it again.
        if (nextLevel && !m_resetSinceDelivery) break;
        // The small margin absorbs rounding from subtracting the origin.
        if (e.time > now + 1e-9) break;
        if (e.type == PointerEventType::KeyDown || e.type == PointerEventType::KeyUp) {
            out.push_back({e.type, {}, e.key});
            m_resetSinceDelivery = false;
            ++m_next;
            continue;
        }
        glm::vec2 screen = e.world;
        if (cam) {
            const glm::vec3 s = cam->WorldToScreenPoint({e.world, 0.0f});
            screen = {s.x, s.y};
        }
        out.push_back({e.type, screen, {}});
        m_resetSinceDelivery = false;
        ++m_next;
    }
}

}  // namespace engine
