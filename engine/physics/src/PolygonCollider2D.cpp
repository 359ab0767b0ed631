/*
 * Keeps a polygon outline and turns it into convex pieces on demand: setters only mark the cached
 * decomposition stale, and the next read through GetDecomposition or GetShapes rebuilds it.
 */
#include "engine/physics/PolygonCollider2D.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::span<const glm::vec2> points) {
    m_points.assign(points.begin(), points.end());
    m_decomposed = false;
    MarkShapeChanged();
}

void PolygonCollider2D::SetMinWidth(float width) {
    m_minWidth = width;
    m_decomposed = false;
    MarkShapeChanged();
}

const Decomposition& PolygonCollider2D::GetDecomposition() const {
    if (!m_decomposed) {
        // An empty outline never reaches DecomposeOutline.
        m_decomposition = m_points.empty() ? Decomposition{} : DecomposeOutline(m_points, m_minWidth);
        m_decomposed = true;
    }
    return m_decomposition;
}

void PolygonCollider2D::GetShapes(LocalShapes& out) const {
    const glm::vec2 o = GetOffset();
    for (const ConvexPiece& piece : GetDecomposition().pieces) {
        LocalShape& s = out.Add();
        // Cached pieces exclude the offset, so a changed offset needs no new decomposition.
        for (const glm::vec2& p : piece.points) s.points.push_back(p + o);
    }
}

void PolygonCollider2D::GetOutline(std::vector<glm::vec2>& out) const {
    for (const glm::vec2& p : m_points) out.push_back(p + GetOffset());
}

}  // namespace engine
