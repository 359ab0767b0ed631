#pragma once
// The primary pointer's raw events, in screen pixels (origin bottom left, y up), and the seam
// through which sources (SDL events, a replay) hand them to Input.

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class Engine;

enum class PointerEventType { Down, Move, Up };

struct PointerEvent {
    PointerEventType type = PointerEventType::Move;
    glm::vec2 screen{0.0f};
    bool operator==(const PointerEvent&) const = default;
};

class PointerSource {
public:
    virtual ~PointerSource() = default;
    // Appends the events that happened since the last poll, in order.
    virtual void Poll(Engine& engine, std::vector<PointerEvent>& out) = 0;
    // The level was set up: times are measured from now on.
    virtual void ResetClock(const Engine& engine) { (void)engine; }
};

}  // namespace engine
