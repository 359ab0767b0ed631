#pragma once
// The strokes a simulated player tries on a level, by family: the moves a player of this kind of
// game reaches for before thinking. Every family is laid out from the level's own geometry (the
// hero's place, the threats' places, the scenery, StageGeometry.h) and varied by a seeded
// generator, so one seed gives the same attempt on every run and every machine.
//
//   box       a closed box drawn all round the hero (under his ledge when he stands on one)
//   ring      a ring all round the hero
//   spiral    a spiral wound round the hero from outside in
//   arch      a round ∩ over the hero, its legs reaching the ground below his ledge
//   dome      a wide half-round cover, its legs reaching the ground below
//   tent      a Λ over the hero, its legs reaching the ground below
//   roof      a flat-topped ⊓ over the hero, its legs reaching the ground below
//   bridge    a bar or lid laid across the nearest posts, walls or ledges beside the hero
//   walloff   an upright wall between the hero and the side a threat comes from
//   blob      a heavy tangle dropped onto a threat
//   pair      two strokes of two of the families above, one after the other
//   scribble  one to three random strokes anywhere on the stage

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "tools/StageGeometry.h"

namespace tools {

enum class AttemptFamily { Box, Ring, Spiral, Arch, Dome, Tent, Roof, Bridge, WallOff, Blob, Pair, Scribble };

inline constexpr std::array<AttemptFamily, 12> kAttemptFamilies = {
    AttemptFamily::Box,     AttemptFamily::Ring, AttemptFamily::Spiral, AttemptFamily::Arch,
    AttemptFamily::Dome,    AttemptFamily::Tent, AttemptFamily::Roof,   AttemptFamily::Bridge,
    AttemptFamily::WallOff, AttemptFamily::Blob, AttemptFamily::Pair,   AttemptFamily::Scribble};

// "box", "ring", ... as listed above.
std::string_view FamilyName(AttemptFamily family);
std::optional<AttemptFamily> FamilyNamed(std::string_view name);
// Every family but the scribble is a player's generic idea; the scribble is the baseline.
inline bool IsGeneric(AttemptFamily family) {
    return family != AttemptFamily::Scribble;
}

using Stroke = std::vector<glm::vec2>;

// One attempt of the family: its strokes in drawing order, each with points no further apart
// than kPointSpacing and inside the stage.
std::vector<Stroke> MakeAttempt(AttemptFamily family, const StageGeometry& stage, uint64_t seed);

// The corners joined by points no further apart than kPointSpacing, kept inside the stage.
Stroke Through(const StageGeometry& stage, const std::vector<glm::vec2>& corners);

inline constexpr float kPointSpacing = 0.05f;

// The attempt as a replay file's text: the first stroke starts when the level is up and the
// pointer moves on one point every 25 ms, as a player's finger would; each later stroke starts
// a moment after the one before it ends.
std::string AttemptReplay(const std::vector<Stroke>& strokes, std::string_view title);

}  // namespace tools
