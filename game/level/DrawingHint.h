#pragma once
// The drawing hint of a level: a dotted path and a hand that traces it, so that a first-time
// player sees a stroke that wins. The path is the level's "helpPath", a list of [x, y] corners
// in the hint's own frame (the hint object sits at "helpPos" and turns by its angle); the dots
// are laid evenly along each leg, corners included, and the hand's fingertip (the origin of
// its child "Hand") runs through the same dots, stops at the end, and starts over.
//
// Tracing the dots in order is a winning defence of the level: the content tests replay the
// dots of every level as one stroke through the real game and expect a win.

#include <vector>

#include <glm/vec2.hpp>

#include "config/RecordValue.h"

namespace engine {
class GameObject;
}

namespace game {

class LevelConfig;

struct DrawingHint {
    // Distance between neighbouring dots along the path, at most.
    static constexpr float kDotSpacing = 0.1f;
    static constexpr float kDotRadius = 0.035f;
    // The hand moves at this speed along the path, then rests at the end before it starts over.
    static constexpr float kHandSpeed = 1.6f;
    static constexpr float kHandRest = 0.5f;
    static constexpr const char* kHandPath = "Hand";
    static constexpr const char* kAnimState = "Draw";

    // The dots of a path in the hint's frame: every corner, and evenly spaced points between.
    // Corners closer than a thousandth of a unit to the previous one are dropped.
    static std::vector<glm::vec2> Dots(const FloatArray2& path);
    // The dots of the level's hint in world units (empty when the level has no path).
    static std::vector<glm::vec2> WorldDots(const LevelConfig& level);

    // Draws the level's dots on `hint` and sets its hand's animation along them. A level
    // without a path shows no dots and no hand.
    static void Show(engine::GameObject& hint, const LevelConfig& level);
};

}  // namespace game
