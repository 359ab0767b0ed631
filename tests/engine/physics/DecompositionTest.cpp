/*
 * Cuts outlines into convex pieces and checks that physics can use them. A simple outline must be
 * covered exactly, so the area of its pieces is compared with its own. Outlines that are too thin
 * or cross themselves get solid strips along their edges instead, flagged by solidEdges, and there
 * the checks look at safety and width. The last test goes through a polygon collider, whose points
 * must come back as they were given.
 */
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/ConvexDecomposition.h"

namespace engine::test {
namespace {
using namespace engine;

// Adds signed areas on purpose: a piece wound clockwise would count as negative and spoil the
// total, so the area checks also guard the winding.
float PiecesArea(const Decomposition& d) {
    float a = 0.0f;
    for (const ConvexPiece& p : d.pieces) a += SignedArea(p.points);
    return a;
}

// Passes when there are no pieces at all, so callers that need some have to check for that
// themselves.
void ExpectAllSafe(const Decomposition& d) {
    for (const ConvexPiece& p : d.pieces) EXPECT_TRUE(IsSafeConvexPiece(p.points));
}

TEST(ConvexDecomposition, ASimpleConcaveOutlineIsCutExactly) {
    // An L and a star-ish comb, clockwise and counter-clockwise.
    const std::vector<std::vector<glm::vec2>> shapes = {
        {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
        {{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}},
        {{0, 0},
         {4, 0},
         {4, 2},
         {3.5f, 0.5f},
         {3, 2},
         {2.5f, 0.5f},
         {2, 2},
         {1.5f, 0.5f},
         {1, 2},
         {0.5f, 0.5f},
         {0, 2}},
    };
    for (const auto& shape : shapes) {
        const Decomposition d = DecomposeOutline(shape);
        EXPECT_FALSE(d.solidEdges);
        ExpectAllSafe(d);
        // The two L shapes run in opposite directions, hence the absolute value. Each has an area
        // of 2 + 1 = 3, and the pieces must come out positive either way.
        EXPECT_NEAR(PiecesArea(d), std::abs(SignedArea(shape)), 1e-4f);
        for (const ConvexPiece& p : d.pieces) EXPECT_LE(p.points.size(), 8u);
    }
}

TEST(ConvexDecomposition, MergesIntoFewConvexPieces) {
    // A regular 8-gon is one piece; a 16-gon needs at least 3 of at most 8 corners.
    for (int sides : {8, 16}) {
        std::vector<glm::vec2> ring;
        for (int i = 0; i < sides; ++i) {
            const float a = glm::two_pi<float>() * i / sides;
            ring.emplace_back(std::cos(a), std::sin(a));
        }
        const Decomposition d = DecomposeOutline(ring);
        EXPECT_FALSE(d.solidEdges);
        // Each cut adds two corners to the total. Two pieces of a 16-gon share 18 corners, more
        // than 2 * 8 can hold; three share 20, which fit into 24.
        EXPECT_LE(d.pieces.size(), sides == 8 ? 1u : 3u);
        EXPECT_NEAR(PiecesArea(d), SignedArea(ring), 1e-4f);
    }
}

TEST(ConvexDecomposition, DegenerateOutlinesNeverFail) {
    const std::vector<std::vector<glm::vec2>> cases = {
        {},
        {{1, 1}},
        {{0, 0}, {1, 0}},
        {{0, 0}, {1, 0}, {2, 0}},                      // collinear
        {{0, 0}, {0.001f, 0}, {0, 0.001f}},            // tiny
        {{0, 0}, {0, 0}, {0, 0}, {0, 0}},              // one spot
        {{0, 0}, {1, 0}, {1, 0.0001f}, {0, 0.0001f}},  // no width
        {{0, 0}, {1, 1}, {1, 0}, {0, 1}},              // bow tie
    };
    for (const auto& c : cases) {
        const Decomposition d = DecomposeOutline(c);
        ExpectAllSafe(d);
        // Counts points, not distinct ones: even four points on one spot must yield a piece, while
        // none or a single point may yield nothing.
        if (c.size() >= 2) {
            EXPECT_FALSE(d.pieces.empty());
        }
    }
}

TEST(ConvexDecomposition, ThinAndCrossingOutlinesGetSolidEdgesOfTheMinimumWidth) {
    const std::vector<glm::vec2> sliver = {{0, 0}, {3, 0}, {3, 0.02f}, {0, 0.02f}};
    const Decomposition d = DecomposeOutline(sliver);
    EXPECT_TRUE(d.solidEdges);
    ExpectAllSafe(d);
    // Every piece is at least the minimum width across.
    for (const ConvexPiece& p : d.pieces) {
        // Takes the first two sides as length and width of a strip; the shorter is its width. The
        // small allowance covers rounding.
        const glm::vec2 e1 = p.points[1] - p.points[0], e2 = p.points[2] - p.points[1];
        EXPECT_GE(std::min(glm::length(e1), glm::length(e2)), kDefaultMinWidth - 1e-5f);
    }
    // The sides from (0, 0) to (1, 1) and from (1, 0) to (0, 1) meet at (0.5, 0.5). The next line
    // uses the same corners in ring order, where no sides cross.
    EXPECT_TRUE(OutlineCrossesItself(std::vector<glm::vec2>{{0, 0}, {1, 1}, {1, 0}, {0, 1}}));
    EXPECT_FALSE(OutlineCrossesItself(std::vector<glm::vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
}

TEST(ConvexDecomposition, APolygonColliderKeepsItsPointsExactly) {
    engine::Engine e;
    e.EmplaceSystem<PhysicsWorld>();
    PolygonCollider2D& poly = e.CreateGameObject("p").AddComponent<PolygonCollider2D>();
    // Holds a repeated point and two that nearly coincide. Whatever tidying the shapes need,
    // GetPoints must still return all five.
    const std::vector<glm::vec2> pts = {{0, 0}, {1, 0}, {1, 0.0001f}, {1, 0.0001f}, {0, 1}};
    poly.SetPoints(pts);
    EXPECT_EQ(poly.GetPoints(), pts);
}

}  // namespace
}  // namespace engine::test
