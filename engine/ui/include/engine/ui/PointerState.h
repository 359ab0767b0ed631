#pragma once
// One frame of the pointer as the interface sees it. Positions are screen pixels, origin at the
// bottom left, y up.

#include <glm/glm.hpp>

namespace engine {

struct PointerState {
    bool down = false;  // went down this frame
    bool held = false;  // is down now
    bool up = false;    // went up this frame
    glm::vec2 position{0.0f};
};

}  // namespace engine
