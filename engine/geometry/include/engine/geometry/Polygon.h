#pragma once
// Plain polygon geometry shared by the physics (convex decomposition) and the renderer (filling
// shapes): signed area and ear-clipping triangulation.

#include <glm/vec2.hpp>

#include <span>
#include <vector>

namespace engine {

// Signed area: positive for a counter-clockwise outline. Summed about the first point, so an
// outline far from the origin keeps its precision.
float SignedArea(std::span<const glm::vec2> points);

// Ear clipping of a simple polygon (convex or concave, either winding). Appends index triples
// into `points` to `out` (cleared first), each triangle counter-clockwise; reuses `scratch`'s
// storage. A corner with no turn at all (straight on, or doubled back) is dropped. Returns false
// when the outline has fewer than three points or crosses itself so that no ear is found (what
// was clipped so far stays in `out`).
bool Triangulate(std::span<const glm::vec2> points, std::vector<int>& out, std::vector<int>& scratch);

}  // namespace engine
