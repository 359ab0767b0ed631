#pragma once
// The drawing hint of a level: a dotted path and a hand that traces it. The path is the level's
// "helpPath", a list of [x, y] corners in the hint's own frame (the hint object sits at
// "helpPos" and turns by its angle); the dots are laid evenly along each leg, corners included,
// and the hand's fingertip (the origin of its child "Hand") runs through the same dots, stops
// at the end, and starts over.
//
// The hint a level opens with is a nudge: the first quarter of the stroke and an arrowhead that
// says which way it goes on, never the whole answer. The teaching levels, and a level the table
// marks with "helpWhole": 1 (a new threat taught), open with the whole stroke. The whole stroke
// is also what a player buys (HintShop); tracing it is a winning defence of the level at any
// ordinary pace, which the content tests play through the real game.

#include <vector>

#include <glm/vec2.hpp>

#include "config/RecordValue.h"

namespace engine {
class GameObject;
}

namespace game {

class LevelConfig;

enum class HintExtent { Nudge, Whole };

struct DrawingHint {
    // Distance between neighbouring dots along the path, at most.
    static constexpr float kDotSpacing = 0.1f;
    static constexpr float kDotRadius = 0.035f;
    // The hand moves at this speed along the path, then rests at the end before it starts over.
    static constexpr float kHandSpeed = 1.6f;
    static constexpr float kHandRest = 0.5f;
    static constexpr const char* kHandPath = "Hand";
    static constexpr const char* kAnimState = "Draw";
    // Levels up to this one teach the game: their opening hint is the whole stroke.
    static constexpr int kLastTeachingLevel = 5;
    // The share of the stroke's length a nudge shows.
    static constexpr float kNudgeShare = 0.25f;
    // The arrowhead at the nudge's end: its length along the way, and its width.
    static constexpr float kArrowLength = 0.14f;
    static constexpr float kArrowWidth = 0.14f;

    // The dots of a path in the hint's frame: every corner, and evenly spaced points between.
    // Corners closer than a thousandth of a unit to the previous one are dropped.
    static std::vector<glm::vec2> Dots(const FloatArray2& path);
    // The opening stretch of a dotted path: its dots up to kNudgeShare of its length, the last
    // one placed exactly there. A path of one dot or none is returned as it is.
    static std::vector<glm::vec2> Nudge(const std::vector<glm::vec2>& dots);
    // What the level shows when it is set up: the whole stroke or a nudge.
    static HintExtent OpeningExtent(const LevelConfig& level);
    // The dots of the level's hint in world units (empty when the level has no path).
    static std::vector<glm::vec2> WorldDots(const LevelConfig& level, HintExtent extent = HintExtent::Whole);

    // Draws the level's dots on `hint` (a nudge ends in an arrowhead) and sets its hand's
    // animation along them. A level without a path shows no dots and no hand.
    static void Show(engine::GameObject& hint, const LevelConfig& level, HintExtent extent);
    // Hides the hand and leaves the dots, for a player tracing them.
    static void StopHand(engine::GameObject& hint);
};

}  // namespace game
