/*
 * Lays out one attempt's strokes from a level's geometry and a seed, and writes strokes out as
 * replay text. MakeAttempt starts a generator from the seed and passes it to one family's
 * function, which places a few corners around the hero or a threat, or at random. Through then
 * clamps those corners to the stage and fills in the points between them. No state outlives a
 * call, but the draws share one generator, so adding or removing a draw shifts the ones after it.
 * AttemptReplay works on finished strokes and only adds the timing.
 */
#include "AttemptFamilies.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"

namespace app {
namespace {

// Indexed by the enum's value, so the order must stay that of AttemptFamily.
constexpr std::array<std::string_view, 6> kNames = {"arch", "wall", "roof", "ramp", "cage", "scribble"};

// The first stroke starts once the level is up; a finger moves on one point every 25 ms.
constexpr double kStart = 0.5;
constexpr double kStep = 0.025;
constexpr double kBetweenStrokes = 0.2;
// A threat that starts this little above the hero walks or rolls along the floor.
constexpr float kNearFloor = 0.6f;

// Clamps each coordinate on its own, so a point outside slides to the nearest edge. std::clamp
// needs left <= right and bottom <= top.
glm::vec2 Clamp(const StageGeometry& stage, glm::vec2 p) {
    return {std::clamp(p.x, stage.left, stage.right), std::clamp(p.y, stage.bottom, stage.top)};
}

// The corners inside the stage, joined by points no further apart than kPointSpacing.
Stroke Through(const StageGeometry& stage, const std::vector<glm::vec2>& corners) {
    Stroke out;
    for (glm::vec2 corner : corners) {
        const glm::vec2 c = Clamp(stage, corner);
        if (out.empty()) {
            out.push_back(c);
            continue;
        }
        // A copy, not a reference: the loop below appends to `out`, which changes its last point
        // and may move its storage.
        const glm::vec2 from = out.back();
        const float length = glm::distance(from, c);
        // Corners clamped to the same spot add no second point.
        if (length < 1e-3f) continue;
        // Rounding up keeps the spacing within the limit: a length of 0.12 gives 2.4, so 3 steps
        // of 0.04. The last step has a ratio of 1 and lands on the corner.
        const int steps = static_cast<int>(std::ceil(length / kPointSpacing));
        for (int i = 1; i <= steps; ++i) out.push_back(from + (c - from) * (static_cast<float>(i) / steps));
    }
    return out;
}

// Points on an ellipse's arc from angle a0 to a1 (radians) about `center`.
std::vector<glm::vec2> Arc(glm::vec2 center, glm::vec2 radius, float a0, float a1, int corners) {
    std::vector<glm::vec2> out;
    // `corners` counts the pieces, so both ends are included: 16 gives 17 points.
    for (int i = 0; i <= corners; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / corners;
        out.push_back(center + glm::vec2{radius.x * std::cos(a), radius.y * std::sin(a)});
    }
    return out;
}

// A ∩ over `x` from the floor up to `topY`: square-cornered or round.
Stroke Cap(const StageGeometry& stage, engine::Random& random, float x, float halfWidth, float topY) {
    const float floor = stage.bottom;
    if (random.Value() < 0.5f)
        return Through(
            stage,
            {{x - halfWidth, floor}, {x - halfWidth, topY}, {x + halfWidth, topY}, {x + halfWidth, floor}});
    // Going from pi down to 0 draws from the left foot over the top to the right foot. The
    // vertical radius is the height above the floor, so the crown reaches topY unless the stage's
    // top flattens it.
    return Through(stage, Arc({x, floor}, {halfWidth, topY - floor}, std::numbers::pi_v<float>, 0.0f, 16));
}

std::vector<Stroke> Arch(const StageGeometry& stage, engine::Random& random) {
    const float x = stage.hero.x + random.Range(-0.15f, 0.15f);
    return {Cap(stage, random, x, random.Range(0.35f, 0.8f), stage.hero.y + random.Range(0.45f, 0.95f))};
}

// A sign to multiply a horizontal offset by: -1 is left, 1 is right, with even chances.
float Side(engine::Random& random) {
    return random.Value() < 0.5f ? -1.0f : 1.0f;
}

std::vector<Stroke> Wall(const StageGeometry& stage, engine::Random& random) {
    const float side = Side(random);
    const float x = stage.hero.x + side * random.Range(0.3f, 0.8f);
    const float height = random.Range(0.6f, 1.6f);
    // The top drifts up to 0.2 sideways from the foot, so even the shortest wall, 0.6 high, leans
    // no more than about 18 degrees before clamping.
    return {Through(stage, {{x, stage.bottom}, {x + random.Range(-0.2f, 0.2f), stage.bottom + height}})};
}

std::vector<Stroke> Roof(const StageGeometry& stage, engine::Random& random) {
    const glm::vec2 center{stage.hero.x + random.Range(-0.2f, 0.2f), stage.hero.y + random.Range(0.5f, 1.3f)};
    const float halfWidth = random.Range(0.3f, 0.8f);
    const float tilt = random.Range(-20.0f, 20.0f) * std::numbers::pi_v<float> / 180.0f;
    // Half the bar as a vector: the tilt turns it about its centre without changing its length. At
    // 0.8 and 20 degrees the lower end drops about 0.27, which still leaves it 0.23 above the
    // hero's centre when the bar's centre is only 0.5 above.
    const glm::vec2 half{halfWidth * std::cos(tilt), halfWidth * std::sin(tilt)};
    return {Through(stage, {center - half, center + half})};
}

std::vector<Stroke> Ramp(const StageGeometry& stage, engine::Random& random) {
    // The foot goes to this side and the high end to the other, so the stroke crosses over the
    // hero's x.
    const float side = Side(random);
    const glm::vec2 high{stage.hero.x - side * random.Range(0.2f, 0.7f),
                         stage.hero.y + random.Range(0.5f, 1.2f)};
    const glm::vec2 low{stage.hero.x + side * random.Range(0.4f, 1.0f), stage.bottom};
    return {Through(stage, {high, low})};
}

std::vector<Stroke> Cage(const StageGeometry& stage, engine::Random& random) {
    // The fallback target for a level without threats. Its two draws are made even when a threat
    // replaces it, so they are part of the sequence either way.
    glm::vec2 threat{random.Range(stage.left, stage.right), random.Range(stage.bottom, stage.top)};
    if (!stage.threats.empty())
        threat = stage.threats[static_cast<size_t>(random.Range(0, static_cast<int>(stage.threats.size())))];
    // Measured from the hero's centre, so a threat level with the hero or below it gets the cap
    // too.
    if (threat.y < stage.hero.y + kNearFloor)
        return {
            Cap(stage, random, threat.x, random.Range(0.25f, 0.55f), threat.y + random.Range(0.4f, 0.8f))};
    // Almost a full turn: a ring that met its own start would stop there.
    const float radius = random.Range(0.3f, 0.6f);
    // The random start puts the ring's gap on any side. The sweep of 1.9 pi leaves 18 degrees
    // open, about 0.09 wide at radius 0.3 and 0.19 at radius 0.6.
    const float start = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    return {
        Through(stage, Arc(threat, {radius, radius}, start, start + 1.9f * std::numbers::pi_v<float>, 24))};
}

std::vector<Stroke> Scribble(const StageGeometry& stage, engine::Random& random) {
    std::vector<Stroke> strokes;
    // The integer Range leaves out its upper bound: one to three strokes here, two to five legs
    // below.
    const int count = random.Range(1, 4);
    for (int s = 0; s < count; ++s) {
        std::vector<glm::vec2> corners{
            {random.Range(stage.left, stage.right), random.Range(stage.bottom, stage.top)}};
        float heading = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        const int legs = random.Range(2, 6);
        for (int i = 0; i < legs; ++i) {
            // The heading carries over from leg to leg and turns at most 1.5 radians (about 86
            // degrees), so the line wanders instead of doubling straight back. The corners may
            // leave the stage; Through brings them back to its edge.
            heading += random.Range(-1.5f, 1.5f);
            const float length = random.Range(0.2f, 0.8f);
            corners.push_back(corners.back() + glm::vec2{std::cos(heading), std::sin(heading)} * length);
        }
        Stroke stroke = Through(stage, corners);
        // Legs that clamp to nearly the same spot can leave a stroke of one or two points. Those
        // are dropped, so an attempt may have fewer strokes than `count`, or none.
        if (stroke.size() >= 3) strokes.push_back(std::move(stroke));
    }
    return strokes;
}

}  // namespace

std::string_view FamilyName(AttemptFamily family) {
    return kNames[static_cast<size_t>(family)];
}

std::optional<AttemptFamily> FamilyNamed(std::string_view name) {
    // The match is exact, including case; any other name gives nullopt.
    for (AttemptFamily f : kAttemptFamilies)
        if (FamilyName(f) == name) return f;
    return std::nullopt;
}

std::vector<Stroke> MakeAttempt(AttemptFamily family, const StageGeometry& stage, uint64_t seed) {
    engine::Random random(seed);
    switch (family) {
        case AttemptFamily::Arch:
            return Arch(stage, random);
        case AttemptFamily::Wall:
            return Wall(stage, random);
        case AttemptFamily::Roof:
            return Roof(stage, random);
        case AttemptFamily::Ramp:
            return Ramp(stage, random);
        case AttemptFamily::Cage:
            return Cage(stage, random);
        case AttemptFamily::Scribble:
            return Scribble(stage, random);
    }
    // Reached only by a value outside the enum, since each case returns.
    return {};
}

// A stroke of three points goes down at 0.500, moves at 0.525 and 0.550 and lifts at 0.575; the
// next one goes down at 0.775. The title must be a single line, or its rest would land on a line
// without the '#'.
std::string AttemptReplay(const std::vector<Stroke>& strokes, std::string_view title) {
    std::string out = fmt::format("# {}\n", title);
    double t = kStart;
    for (const Stroke& stroke : strokes) {
        // An empty stroke takes no time, and back() below needs at least one point.
        if (stroke.empty()) continue;
        for (size_t i = 0; i < stroke.size(); ++i) {
            out += fmt::format("{:.3f} {} {:.3f} {:.3f}\n", t, i == 0 ? "down" : "move", stroke[i].x,
                               stroke[i].y);
            t += kStep;
        }
        out += fmt::format("{:.3f} up {:.3f} {:.3f}\n", t, stroke.back().x, stroke.back().y);
        t += kBetweenStrokes;
    }
    return out;
}

}  // namespace app
