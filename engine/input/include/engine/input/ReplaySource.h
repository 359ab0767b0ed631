#pragma once
// Plays a parsed replay as pointer input: each event is delivered at the first frame whose time
// since the last ResetClock has reached its T, converted to screen pixels through the main
// camera, so the game sees real screen input. An event whose time is smaller than the one
// before it belongs to the next level: it waits for the next ResetClock.

#include <vector>

#include "engine/input/PointerEvent.h"
#include "engine/input/ReplayReader.h"

namespace engine {

class ReplaySource : public PointerSource {
public:
    explicit ReplaySource(std::vector<ReplayEvent> events) : m_events(std::move(events)) {}

    void Poll(Engine& engine, std::vector<PointerEvent>& out) override;
    void ResetClock(const Engine& engine) override;

    bool IsFinished() const { return m_next >= m_events.size(); }
    size_t GetDeliveredCount() const { return m_next; }

private:
    std::vector<ReplayEvent> m_events;
    size_t m_next = 0;
    double m_origin = 0.0;
    bool m_resetSinceDelivery = false;
};

}  // namespace engine
