#include "tools/AttemptFamilies.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"

namespace tools {
namespace {

constexpr std::array<std::string_view, kAttemptFamilies.size()> kNames = {
    "box", "ring", "spiral", "arch", "dome", "tent", "roof", "bridge", "walloff", "blob", "pair", "scribble"};

constexpr float kPi = std::numbers::pi_v<float>;
// The first stroke starts once the level is up; a finger moves on one point every 25 ms.
constexpr double kStart = 0.5;
constexpr double kStep = 0.025;
constexpr double kBetweenStrokes = 0.2;
// What a player leaves between a stroke and the hero's head: a line drawn across it kills him.
constexpr float kHeadRoom = 0.12f;

glm::vec2 Clamp(const StageGeometry& stage, glm::vec2 p) {
    return {std::clamp(p.x, stage.left, stage.right), std::clamp(p.y, stage.bottom, stage.top)};
}

// Points on an ellipse's arc from angle a0 to a1 (radians) about `center`.
std::vector<glm::vec2> Arc(glm::vec2 center, glm::vec2 radius, float a0, float a1, int corners) {
    std::vector<glm::vec2> out;
    for (int i = 0; i <= corners; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(corners);
        out.push_back(center + glm::vec2{radius.x * std::cos(a), radius.y * std::sin(a)});
    }
    return out;
}

float Side(engine::Random& random) {
    return random.Value() < 0.5f ? -1.0f : 1.0f;
}

// A cover's feet: where legs drawn down at x - half and x + half come to rest.
struct Feet {
    float left;
    float right;
};
Feet FeetOf(const StageGeometry& stage, float x, float half) {
    return {stage.GroundBelow(x - half, stage.Feet()) + 0.02f,
            stage.GroundBelow(x + half, stage.Feet()) + 0.02f};
}

// Covers: the top over the hero's head, the legs down to whatever ground lies below.
std::vector<Stroke> Cover(const StageGeometry& stage, engine::Random& random, AttemptFamily shape) {
    const float x = stage.hero.x + random.Range(-0.12f, 0.12f);
    const bool wide = shape == AttemptFamily::Dome;
    float half = wide ? random.Range(0.6f, 1.0f) : random.Range(0.3f, 0.65f);
    // On a ledge the legs go past its ends, down to the ground below it.
    if (const std::optional<SceneryBox> support = stage.Support();
        support && support->max.y > stage.bottom + 0.1f)
        half = std::max(half, std::max(x - support->min.x, support->max.x - x) + random.Range(0.06f, 0.2f));
    const float top = stage.Head() + kHeadRoom + random.Range(0.05f, wide ? 0.7f : 0.5f);
    const Feet feet = FeetOf(stage, x, half);
    // The knee: where the legs leave the round top (the hero's feet height).
    const float knee = std::max(stage.Feet(), std::max(feet.left, feet.right));
    std::vector<glm::vec2> corners{{x - half, feet.left}};
    switch (shape) {
        case AttemptFamily::Tent:
            corners.push_back({x - half, std::min(knee, top - 0.1f)});
            corners.push_back({x + random.Range(-0.1f, 0.1f), top});
            corners.push_back({x + half, std::min(knee, top - 0.1f)});
            break;
        case AttemptFamily::Roof:
            corners.push_back({x - half, top});
            corners.push_back({x + half, top + random.Range(-0.1f, 0.1f)});
            break;
        default: {
            const std::vector<glm::vec2> arc = Arc({x, knee}, {half, top - knee}, kPi, 0.0f, 16);
            corners.insert(corners.end(), arc.begin(), arc.end());
        }
    }
    corners.push_back({x + half, feet.right});
    return {Through(stage, corners)};
}

// Enclosures: a closed shape all round the hero. A stroke that met its own start would stop
// there, so each ends just short of it.
std::vector<Stroke> Enclose(const StageGeometry& stage, engine::Random& random, AttemptFamily shape) {
    const glm::vec2 c = stage.hero + glm::vec2{random.Range(-0.08f, 0.08f), random.Range(-0.05f, 0.1f)};
    if (shape == AttemptFamily::Box) {
        const float half = random.Range(0.3f, 0.6f);
        const float top = stage.Head() + kHeadRoom + random.Range(0.05f, 0.4f);
        // Under the ledge when the hero stands on one narrower than the box; else on the floor.
        const std::optional<SceneryBox> support = stage.Support();
        float bottom = stage.Feet() + 0.03f;
        if (support && (support->min.x > c.x - half || support->max.x < c.x + half))
            bottom = std::max(stage.bottom, support->min.y - random.Range(0.05f, 0.2f));
        else if (!support)
            bottom = stage.bottom;
        const float start = random.Value() < 0.5f ? -1.0f : 1.0f;
        return {Through(stage, {{c.x + start * half, bottom},
                                {c.x + start * half, top},
                                {c.x - start * half, top},
                                {c.x - start * half, bottom},
                                {c.x + start * (half - 0.1f), bottom}})};
    }
    const float from = random.Range(0.0f, 2.0f * kPi);
    if (shape == AttemptFamily::Ring) {
        const float r = random.Range(0.42f, 0.75f);
        return {Through(stage, Arc(c, {r, r}, from, from + 1.9f * kPi, 28))};
    }
    // A spiral, wound inward from a wide start to just outside the head.
    const float turns = random.Range(1.3f, 2.2f);
    const float outer = random.Range(0.8f, 1.1f);
    const float inner = 0.42f;
    std::vector<glm::vec2> corners;
    const int n = static_cast<int>(turns * 24.0f);
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const float a = from + t * turns * 2.0f * kPi;
        const float r = outer + (inner - outer) * t;
        corners.push_back(c + glm::vec2{std::cos(a), std::sin(a)} * r);
    }
    return {Through(stage, corners)};
}

// A bar or lid laid across the nearest scenery either side of the hero; with scenery on one
// side only, from its top out past the hero.
std::vector<Stroke> Bridge(const StageGeometry& stage, engine::Random& random) {
    const std::optional<SceneryBox> left = stage.NearestBeside(-1.0f);
    const std::optional<SceneryBox> right = stage.NearestBeside(1.0f);
    const float lift = random.Range(0.04f, 0.2f);
    float ly = stage.Head() + kHeadRoom + random.Range(0.0f, 0.4f);
    float ry = ly;
    float lx = stage.hero.x - random.Range(0.5f, 0.9f);
    float rx = stage.hero.x + random.Range(0.5f, 0.9f);
    if (left) {
        lx = left->min.x + random.Range(0.0f, 1.0f) * (left->max.x - left->min.x) - random.Range(0.0f, 0.15f);
        ly = left->max.y + lift;
    }
    if (right) {
        rx = right->max.x - random.Range(0.0f, 1.0f) * (right->max.x - right->min.x) +
             random.Range(0.0f, 0.15f);
        ry = right->max.y + lift;
    }
    if (left && !right) ry = ly;
    if (right && !left) ly = ry;
    // A lid bends down a little at both ends; a bar is straight.
    if (random.Value() < 0.3f)
        return {Through(stage, {{lx, ly - 0.15f}, {lx, ly}, {rx, ry}, {rx, ry - 0.15f}})};
    return {Through(stage, {{lx, ly}, {rx, ry}})};
}

glm::vec2 SomeThreat(const StageGeometry& stage, engine::Random& random) {
    if (stage.threats.empty())
        return {random.Range(stage.left, stage.right), random.Range(stage.bottom, stage.top)};
    return stage.threats[static_cast<size_t>(random.Range(0, static_cast<int>(stage.threats.size())))];
}

std::vector<Stroke> WallOff(const StageGeometry& stage, engine::Random& random) {
    const glm::vec2 threat = SomeThreat(stage, random);
    const float side =
        std::abs(threat.x - stage.hero.x) < 0.15f ? Side(random) : (threat.x > stage.hero.x ? 1.0f : -1.0f);
    const float x = stage.hero.x + side * random.Range(0.28f, 0.7f);
    const float foot = stage.GroundBelow(x, stage.Feet() + 0.3f) + 0.02f;
    const float height = stage.Head() + random.Range(0.2f, 1.1f);
    return {Through(stage, {{x, foot}, {x + side * random.Range(-0.25f, 0.15f), height}})};
}

// A tangle of short back-and-forth passes over a threat: much line in little room, so heavy.
std::vector<Stroke> Blob(const StageGeometry& stage, engine::Random& random) {
    const glm::vec2 threat = SomeThreat(stage, random);
    const glm::vec2 c = threat + glm::vec2{random.Range(-0.15f, 0.15f), random.Range(0.45f, 0.9f)};
    const float w = random.Range(0.12f, 0.25f);
    std::vector<glm::vec2> corners;
    const int passes = random.Range(6, 11);
    for (int i = 0; i < passes; ++i) {
        const float y = c.y + (static_cast<float>(i) / static_cast<float>(passes) - 0.5f) * 2.0f * w;
        corners.push_back({c.x + (i % 2 == 0 ? -w : w), y});
    }
    return {Through(stage, corners)};
}

std::vector<Stroke> Scribble(const StageGeometry& stage, engine::Random& random) {
    std::vector<Stroke> strokes;
    const int count = random.Range(1, 4);
    for (int s = 0; s < count; ++s) {
        std::vector<glm::vec2> corners{
            {random.Range(stage.left, stage.right), random.Range(stage.bottom, stage.top)}};
        float heading = random.Range(0.0f, 2.0f * kPi);
        const int legs = random.Range(2, 6);
        for (int i = 0; i < legs; ++i) {
            heading += random.Range(-1.5f, 1.5f);
            const float length = random.Range(0.2f, 0.8f);
            corners.push_back(corners.back() + glm::vec2{std::cos(heading), std::sin(heading)} * length);
        }
        Stroke stroke = Through(stage, corners);
        if (stroke.size() >= 3) strokes.push_back(std::move(stroke));
    }
    return strokes;
}

std::vector<Stroke> Single(AttemptFamily family, const StageGeometry& stage, engine::Random& random);

// Two of the one-stroke ideas, the second drawn once the first is down.
std::vector<Stroke> Pair(const StageGeometry& stage, engine::Random& random) {
    constexpr std::array<AttemptFamily, 9> kParts = {
        AttemptFamily::Box,     AttemptFamily::Arch,    AttemptFamily::Dome,
        AttemptFamily::Tent,    AttemptFamily::Roof,    AttemptFamily::Bridge,
        AttemptFamily::WallOff, AttemptFamily::WallOff, AttemptFamily::Blob};
    const size_t first = static_cast<size_t>(random.Range(0, static_cast<int>(kParts.size())));
    size_t second = static_cast<size_t>(random.Range(0, static_cast<int>(kParts.size()) - 1));
    if (second >= first) ++second;
    std::vector<Stroke> strokes = Single(kParts[first], stage, random);
    for (Stroke& s : Single(kParts[second], stage, random)) strokes.push_back(std::move(s));
    return strokes;
}

std::vector<Stroke> Single(AttemptFamily family, const StageGeometry& stage, engine::Random& random) {
    switch (family) {
        case AttemptFamily::Box:
        case AttemptFamily::Ring:
        case AttemptFamily::Spiral:
            return Enclose(stage, random, family);
        case AttemptFamily::Arch:
        case AttemptFamily::Dome:
        case AttemptFamily::Tent:
        case AttemptFamily::Roof:
            return Cover(stage, random, family);
        case AttemptFamily::Bridge:
            return Bridge(stage, random);
        case AttemptFamily::WallOff:
            return WallOff(stage, random);
        case AttemptFamily::Blob:
            return Blob(stage, random);
        case AttemptFamily::Pair:
            return Pair(stage, random);
        case AttemptFamily::Scribble:
            return Scribble(stage, random);
    }
    return {};
}

}  // namespace

Stroke Through(const StageGeometry& stage, const std::vector<glm::vec2>& corners) {
    Stroke out;
    for (glm::vec2 corner : corners) {
        const glm::vec2 c = Clamp(stage, corner);
        if (out.empty()) {
            out.push_back(c);
            continue;
        }
        const glm::vec2 from = out.back();
        const float length = glm::distance(from, c);
        if (length < 1e-3f) continue;
        const int steps = static_cast<int>(std::ceil(length / kPointSpacing));
        for (int i = 1; i <= steps; ++i)
            out.push_back(from + (c - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    return out;
}

std::string_view FamilyName(AttemptFamily family) {
    return kNames[static_cast<size_t>(family)];
}

std::optional<AttemptFamily> FamilyNamed(std::string_view name) {
    for (AttemptFamily f : kAttemptFamilies)
        if (FamilyName(f) == name) return f;
    return std::nullopt;
}

std::vector<Stroke> MakeAttempt(AttemptFamily family, const StageGeometry& stage, uint64_t seed) {
    engine::Random random(seed);
    return Single(family, stage, random);
}

std::string AttemptReplay(const std::vector<Stroke>& strokes, std::string_view title) {
    std::string out = fmt::format("# {}\n", title);
    double t = kStart;
    for (const Stroke& stroke : strokes) {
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

}  // namespace tools
