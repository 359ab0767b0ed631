#pragma once
// Ear-clipping triangulation of a simple polygon (convex or concave, either winding).

#include <glm/glm.hpp>

#include <span>
#include <vector>

namespace engine {

// Appends index triples into `points` to `out` (cleared first); reuses `scratch`'s storage.
// Returns false when the outline has fewer than three points or is self-intersecting enough
// that no ear is found (what was clipped so far stays in `out`).
bool Triangulate(std::span<const glm::vec2> points, std::vector<int>& out, std::vector<int>& scratch);

}  // namespace engine
