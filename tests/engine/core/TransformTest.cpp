/*
 * Checks the transform's conversion between Euler angles in degrees and quaternions, and how
 * parenting treats poses. Reparenting keeps the world pose and recomputes the local one, while
 * moving a parent carries its children along. Vectors are compared with a tolerance, since the
 * results go through rotations in floating point.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Engine.h"

namespace {

using engine::Engine;
using engine::Transform;

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, EulerRoundTripsThroughQuaternions) {
    const glm::vec3 cases[] = {{0, 0, 0}, {0, 0, 90}, {0, 180, 0}, {30, 45, 60}, {0, 0, 270}, {10, 200, 350}};
    for (glm::vec3 c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z);
        const glm::quat q = Transform::EulerToQuat(c);
        const glm::quat back = Transform::EulerToQuat(Transform::QuatToEuler(q));
        // q and -q are the same rotation, so the sign of the dot product is ignored. The angles
        // themselves may come back as a different but equal triple.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
    }
    // Angles come back as positive degrees: -90 reads as 270.
    ExpectNear(Transform::QuatToEuler(Transform::EulerToQuat({0, 0, -90})), {0, 0, 270});
}

TEST(Transform, ChildFollowsParentAndKeepsWorldPoseWhenReparented) {
    Engine e;
    auto& parent = e.CreateGameObject("p");
    parent.GetTransform().SetPosition({2, 1, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    auto& child = e.CreateGameObject("c");
    child.GetTransform().SetPosition({2, 3, 0});
    child.GetTransform().SetParent(&parent.GetTransform());
    ExpectNear(child.GetTransform().GetPosition(), {2, 3, 0});
    // The world offset (0, 2, 0), turned back by 90 degrees, is (2, 0, 0), and divided by the
    // parent's scale of 2 it is (1, 0, 0).
    ExpectNear(child.GetTransform().GetLocalPosition(), {1, 0, 0});
    parent.GetTransform().Translate({1, 0, 0});
    ExpectNear(child.GetTransform().GetPosition(), {3, 3, 0});
    child.GetTransform().SetParent(nullptr);
    ExpectNear(child.GetTransform().GetPosition(), {3, 3, 0});
    ExpectNear(child.GetTransform().GetLocalScale(), {1, 1, 1});
    EXPECT_EQ(e.GetRootObjects().size(), 2u);
}

TEST(Transform, ParentCannotBecomeItsOwnDescendant) {
    Engine e;
    auto& a = e.CreateGameObject("a");
    auto& b = e.CreateGameObject("b", &a.GetTransform());
    // This would close a loop, so the call leaves both parents as they were.
    a.GetTransform().SetParent(&b.GetTransform());
    EXPECT_EQ(a.GetTransform().GetParent(), nullptr);
    EXPECT_EQ(b.GetTransform().GetParent(), &a.GetTransform());
}

}  // namespace
