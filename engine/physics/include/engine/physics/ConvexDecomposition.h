#pragma once
// Turns a collider outline into convex pieces that Box2D accepts without complaint.
//
// A simple outline that is nowhere thinner than `minWidth` is cut exactly (ear clipping, then
// Hertel-Mehlhorn merging into pieces of at most kMaxPieceVertices). An outline that crosses
// itself, is thinner than `minWidth` somewhere, or has no area at all (a drawn stroke and its
// shifted return run along the same line) is made solid along its edges instead: a box of
// `minWidth` across around every (merged) edge. Every returned piece is convex,
// counter-clockwise, has 3..8 points no closer than kMinPointDistance and a real area.

#include <glm/vec2.hpp>

#include <span>
#include <vector>

#include "engine/geometry/Polygon.h"

namespace engine {

inline constexpr int kMaxPieceVertices = 8;
inline constexpr float kMinPointDistance = 0.006f;
inline constexpr float kMinPieceArea = 2e-5f;
inline constexpr float kDefaultMinWidth = 0.05f;

struct ConvexPiece {
    std::vector<glm::vec2> points;
};

struct Decomposition {
    std::vector<ConvexPiece> pieces;
    // True when the outline was made solid along its edges rather than cut exactly.
    bool solidEdges = false;
};

Decomposition DecomposeOutline(std::span<const glm::vec2> outline, float minWidth = kDefaultMinWidth);

// Convex, counter-clockwise, 3..8 points, none closer than kMinPointDistance, no collinear
// corner, area at least kMinPieceArea: what a Box2D polygon needs.
bool IsSafeConvexPiece(std::span<const glm::vec2> points);
// Whether any two edges of the closed outline that do not share a corner meet.
bool OutlineCrossesItself(std::span<const glm::vec2> outline);

}  // namespace engine
