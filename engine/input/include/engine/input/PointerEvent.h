#pragma once
// The raw input events, the primary pointer's in screen pixels (origin bottom left, y up) and the
// keys', and the seam through which sources (SDL events, a replay) hand them to Input.

#include <glm/vec2.hpp>

#include <vector>

#include "engine/input/Key.h"

namespace engine {

class Engine;

// KeyDown and KeyUp are a key's edges: `key` says which, `screen` means nothing for them.
enum class PointerEventType { Down, Move, Up, KeyDown, KeyUp };

struct PointerEvent {
    PointerEventType type = PointerEventType::Move;
    glm::vec2 screen{0.0f};
    Key key = Key::Escape;
    bool operator==(const PointerEvent&) const = default;
    bool IsKey() const { return type == PointerEventType::KeyDown || type == PointerEventType::KeyUp; }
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
