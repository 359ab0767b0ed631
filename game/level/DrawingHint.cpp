/*
 * Draws the hint that shows how a level's stroke goes: dots along the help path, with a hand that
 * runs over them in a loop. Dots turns the path's corners into spaced points, and Nudge cuts them
 * down to the opening share of the stroke. Show puts the result on the hint object as shapes and
 * as an animation built at run time, while WorldDots gives the same points shifted and turned by
 * HelpPos. A missing or empty path leaves no dots and hides the hand.
 */
#include "level/DrawingHint.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "config/LevelConfig.h"
#include "config/RowBounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace game {
namespace {

// Corners closer than this to the last one kept are dropped; without that, two equal dots could
// leave the arrow no direction.
constexpr float kMinLeg = 1e-3f;

glm::vec2 Corner(const std::vector<float>& p) {
    return {p.size() > 0 ? p[0] : 0.0f, p.size() > 1 ? p[1] : 0.0f};
}

// A missing or short array reads as 0, so a level without HelpPos gets no shift and no turn.
float At(const FloatArray* a, size_t i) {
    return a && i < a->size() ? (*a)[i] : 0.0f;
}

engine::Shape Dot(glm::vec2 at) {
    engine::Shape dot;
    dot.kind = engine::ShapeKind::Circle;
    dot.radius = DrawingHint::kDotRadius;
    dot.offset = at;
    dot.fill = engine::Color::White();
    dot.outline = engine::Color{0.176f, 0.165f, 0.29f, 1.0f};
    dot.outlineWidth = 0.015f;
    return dot;
}

// A filled arrowhead whose tip is `tip`, pointing along `way` (a unit vector).
engine::Shape Arrowhead(glm::vec2 tip, glm::vec2 way) {
    // The direction turned a quarter counterclockwise: for way (1, 0) it is (0, 1), and the base
    // corners lie half a width above and below the line.
    const glm::vec2 side{-way.y, way.x};
    const glm::vec2 base = tip - way * DrawingHint::kArrowLength;
    engine::Shape arrow;
    arrow.kind = engine::ShapeKind::Polygon;
    arrow.points = {tip, base + side * (DrawingHint::kArrowWidth / 2.0f),
                    base - side * (DrawingHint::kArrowWidth / 2.0f)};
    arrow.fill = engine::Color::White();
    arrow.outline = engine::Color{0.176f, 0.165f, 0.29f, 1.0f};
    arrow.outlineWidth = 0.015f;
    return arrow;
}

float Length(const std::vector<glm::vec2>& dots) {
    float length = 0.0f;
    for (size_t i = 1; i < dots.size(); ++i) length += glm::distance(dots[i - 1], dots[i]);
    return length;
}

}  // namespace

std::vector<glm::vec2> DrawingHint::Nudge(const std::vector<glm::vec2>& dots) {
    if (dots.size() < 2) return dots;
    const float budget = Length(dots) * kNudgeShare;
    std::vector<glm::vec2> nudge{dots.front()};
    float walked = 0.0f;
    for (size_t i = 1; i < dots.size(); ++i) {
        const float leg = glm::distance(dots[i - 1], dots[i]);
        // The cut falls inside this leg. With legs of 1 and a budget of 1.5, the second leg is cut
        // at t = 0.5, halfway between the second and third dots.
        if (walked + leg >= budget) {
            const float t = leg > 0.0f ? (budget - walked) / leg : 0.0f;
            const glm::vec2 end = dots[i - 1] + (dots[i] - dots[i - 1]) * t;
            // A cut just past a dot would leave two dots on top of each other.
            if (nudge.size() > 1 && glm::distance(end, nudge.back()) < kDotRadius)
                nudge.back() = end;
            else
                nudge.push_back(end);
            break;
        }
        walked += leg;
        nudge.push_back(dots[i]);
    }
    return nudge;
}

HintExtent DrawingHint::OpeningExtent(const LevelConfig& level) {
    return level.Id() <= kLastTeachingLevel || level.HelpWhole() == 1 ? HintExtent::Whole : HintExtent::Nudge;
}

std::vector<glm::vec2> DrawingHint::Dots(const FloatArray2& path) {
    // The level is refused beyond these bounds; here they keep any other caller's dots finite.
    constexpr float kMaxLegDots = RowBounds::kMaxHintLeg / kDotSpacing;
    std::vector<glm::vec2> corners;
    for (const auto& p : path) {
        if (corners.size() >= RowBounds::kMaxRows) break;
        const glm::vec2 c = Corner(p);
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) continue;
        if (corners.empty() || glm::distance(corners.back(), c) >= kMinLeg) corners.push_back(c);
    }
    std::vector<glm::vec2> dots;
    if (corners.empty()) return dots;
    dots.push_back(corners.front());
    for (size_t i = 1; i < corners.size(); ++i) {
        const glm::vec2 a = corners[i - 1];
        const glm::vec2 b = corners[i];
        // The small subtraction absorbs rounding: a leg measured as 3.00001 spacings gets 3 parts,
        // not 4.
        const float steps = std::ceil(glm::distance(a, b) / kDotSpacing - 1e-4f);
        // Clamped before the cast, as converting an infinite or huge float to int is undefined. A
        // very short leg still gets one part, and an overlong one gets wider gaps.
        const int parts =
            static_cast<int>(std::clamp(std::isfinite(steps) ? steps : kMaxLegDots, 1.0f, kMaxLegDots));
        // Starts at 1 because the leg's first corner is already in the list; the last step lands
        // on b.
        for (int k = 1; k <= parts; ++k) dots.push_back(a + (b - a) * (static_cast<float>(k) / parts));
    }
    return dots;
}

std::vector<glm::vec2> DrawingHint::WorldDots(const LevelConfig& level, HintExtent extent) {
    const FloatArray2* path = level.HelpPath();
    if (!path) return {};
    const FloatArray* pos = level.HelpPos();
    const glm::vec2 origin{At(pos, 0), At(pos, 1)};
    const float turn = glm::radians(At(pos, 2));
    const float c = std::cos(turn);
    const float s = std::sin(turn);
    std::vector<glm::vec2> dots = Dots(*path);
    if (extent == HintExtent::Nudge) dots = Nudge(dots);
    // Turns first, then shifts: with HelpPos (1, 2, 90) the dot (1, 0) turns to (0, 1) and ends at
    // (1, 3).
    for (glm::vec2& d : dots) d = origin + glm::vec2{c * d.x - s * d.y, s * d.x + c * d.y};
    return dots;
}

void DrawingHint::StopHand(engine::GameObject& hint) {
    if (engine::Transform* hand = hint.GetTransform().Find(kHandPath)) hand->GetGameObject().SetActive(false);
}

void DrawingHint::Show(engine::GameObject& hint, const LevelConfig& level, HintExtent extent) {
    std::vector<glm::vec2> dots = level.HelpPath() ? Dots(*level.HelpPath()) : std::vector<glm::vec2>{};
    if (extent == HintExtent::Nudge) dots = Nudge(dots);
    if (auto* renderer = hint.GetComponent<engine::SpriteRenderer>()) {
        std::vector<engine::Shape> shapes;
        shapes.reserve(dots.size() + 1);
        for (glm::vec2 d : dots) shapes.push_back(Dot(d));
        // The nudge points on from where it stops: the way the stroke goes.
        if (extent == HintExtent::Nudge && dots.size() >= 2) {
            const glm::vec2 way = glm::normalize(dots.back() - dots[dots.size() - 2]);
            // The tip lies an arrow's length plus a dot's radius past the last dot, so the arrow's
            // base just touches the dot's edge.
            shapes.push_back(Arrowhead(dots.back() + way * (kArrowLength + kDotRadius), way));
        }
        renderer->SetShapes(std::move(shapes));
    }
    engine::Transform* hand = hint.GetTransform().Find(kHandPath);
    if (hand) hand->GetGameObject().SetActive(!dots.empty());
    auto* animator = hint.GetComponent<engine::Animator>();
    if (!hand || !animator || dots.empty()) return;

    // The fingertip keeps the hand's own depth and runs through every dot at an even speed.
    engine::AnimTrack track;
    track.path = kHandPath;
    track.property = engine::AnimProperty::Position;
    const float z = hand->GetLocalPosition().z;
    float t = 0.0f;
    for (size_t i = 0; i < dots.size(); ++i) {
        // Time grows with distance, so a shorter last leg, as after a cut, takes less time.
        if (i > 0) t += glm::distance(dots[i - 1], dots[i]) / kHandSpeed;
        track.keys.push_back({t, {dots[i].x, dots[i].y, z, 0.0f}});
    }
    engine::AnimState state;
    state.name = kAnimState;
    state.loop = true;
    state.length = t + kHandRest;
    // Repeating the last position at the state's end keeps the hand still for kHandRest before the
    // loop starts over.
    track.keys.push_back({state.length, track.keys.back().value});
    state.tracks.push_back(std::move(track));
    animator->AddState(std::move(state));
    animator->SetDefaultState(kAnimState);
    animator->Rebind();
    animator->Update(0.0f);
}

}  // namespace game
