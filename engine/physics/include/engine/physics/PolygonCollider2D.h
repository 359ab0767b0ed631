#pragma once
// A closed outline of any shape. The points are kept exactly as set; the fixtures come from a
// convex decomposition that never fails (see ConvexDecomposition.h): outlines that cross
// themselves or are thinner than the minimum width are made solid along their edges.

#include <span>

#include "engine/physics/Collider2D.h"
#include "engine/physics/ConvexDecomposition.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    const std::vector<glm::vec2>& GetPoints() const { return m_points; }
    void SetPoints(std::span<const glm::vec2> points);
    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    // Thickness given to thin or self-crossing outlines.
    float GetMinWidth() const { return m_minWidth; }
    void SetMinWidth(float width);
    // The convex pieces the fixtures are built from (local space, without the offset).
    const Decomposition& GetDecomposition() const;

    void GetShapes(LocalShapes& out) const override;
    void GetOutline(std::vector<glm::vec2>& out) const override;

private:
    std::vector<glm::vec2> m_points;
    float m_minWidth = kDefaultMinWidth;
    mutable Decomposition m_decomposition;
    mutable bool m_decomposed = false;
};

}  // namespace engine
