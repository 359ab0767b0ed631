#include "engine/geometry/Polygon.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using engine::SignedArea;

TEST(SignedArea, IsPositiveCounterClockwiseAndKeepsItsPrecisionFarFromTheOrigin) {
    const std::vector<glm::vec2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_FLOAT_EQ(SignedArea(square), 1.0f);
    const std::vector<glm::vec2> clockwise(square.rbegin(), square.rend());
    EXPECT_FLOAT_EQ(SignedArea(clockwise), -1.0f);
    // Summed about the origin this would be lost in the rounding of products near 1e9.
    std::vector<glm::vec2> far;
    for (glm::vec2 p : square) far.push_back(p * 0.25f + glm::vec2(30000.0f, -20000.0f));
    EXPECT_FLOAT_EQ(SignedArea(far), 0.0625f);
    EXPECT_EQ(SignedArea(std::vector<glm::vec2>{{0, 0}, {1, 1}}), 0.0f);
}

TEST(Triangulate, GivesCounterClockwiseTrianglesAndDropsCornersWithoutTurn) {
    // Clockwise, with a straight corner at (1, 0) and a doubled-back spike at (2, 1).
    const std::vector<glm::vec2> outline{{0, 0}, {0, 2}, {2, 2}, {2, 1}, {3, 1}, {2, 1}, {2, 0}, {1, 0}};
    std::vector<int> tris, scratch;
    ASSERT_TRUE(engine::Triangulate(outline, tris, scratch));
    float area = 0.0f;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const std::vector<glm::vec2> t{outline[tris[i]], outline[tris[i + 1]], outline[tris[i + 2]]};
        EXPECT_GT(SignedArea(t), 0.0f);
        area += SignedArea(t);
    }
    EXPECT_NEAR(area, 4.0f, 1e-5f);
}

}  // namespace
