#pragma once
// The strokes a simulated player tries on a level, by family: the ideas a new player reaches for
// first. Every family is laid out from the level's own geometry (where the hero stands, where the
// threats start, the stage a player can draw on) and varied by a seeded generator, so one seed
// gives the same attempt on every run and every machine.
//
//   arch      a ∩ over the hero, feet on its floor
//   wall      an upright stroke on one side of the hero (either side)
//   roof      a flat or tilted bar above the hero's head, touching nothing
//   ramp      a lean-to from high on one side down to the floor past the hero
//   cage      a ∩ over one threat that starts near the floor, or a ring around one in the air
//   scribble  one to three random strokes anywhere on the stage

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace app {

enum class AttemptFamily { Arch, Wall, Roof, Ramp, Cage, Scribble };

inline constexpr std::array<AttemptFamily, 6> kAttemptFamilies = {
    AttemptFamily::Arch, AttemptFamily::Wall, AttemptFamily::Roof,
    AttemptFamily::Ramp, AttemptFamily::Cage, AttemptFamily::Scribble};

// "arch", "wall", "roof", "ramp", "cage", "scribble".
std::string_view FamilyName(AttemptFamily family);
std::optional<AttemptFamily> FamilyNamed(std::string_view name);

// What the families are laid out from, in world units.
struct StageGeometry {
    glm::vec2 hero{0.0f, 0.0f};      // where the hero stands (its centre)
    std::vector<glm::vec2> threats;  // where every threat starts
    float left = -2.2f;              // the drawable stage
    float right = 2.2f;
    float bottom = -1.3f;  // the lowest point a stroke goes to: the hero's feet
    float top = 2.5f;
};

using Stroke = std::vector<glm::vec2>;

// One attempt of the family: its strokes in drawing order, each with points no further apart
// than kPointSpacing and inside the stage.
std::vector<Stroke> MakeAttempt(AttemptFamily family, const StageGeometry& stage, uint64_t seed);

inline constexpr float kPointSpacing = 0.05f;

// The attempt as a replay file's text: the first stroke starts when the level is up and the
// pointer moves on one point every 25 ms, as a player's finger would; each later stroke starts
// a moment after the one before it ends.
std::string AttemptReplay(const std::vector<Stroke>& strokes, std::string_view title);

}  // namespace app
