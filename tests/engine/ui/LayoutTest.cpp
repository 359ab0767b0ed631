/*
 * Checks how canvas scale, anchors, pivots and transforms turn canvas units into screen pixels.
 * The canvas has a reference size of 750 by 1664, and its scale multiplies each offset and size
 * below it. Parameterised suites repeat the same layout on several screens; the single tests use
 * the reference size, where one unit is one pixel and the centre is (375, 832). Expected
 * rectangles are given as left, bottom, width and height.
 */
#include <cmath>

#include "UiTestSupport.h"

namespace {

using namespace engine;
using engine::test::UiFixture;

// The tolerance absorbs float error from scales such as 1.44.
void ExpectRect(const UiRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, h, 0.01f);
}

// match weighs the two ratios: 0 takes the width alone, 1 the height alone.
struct ScaleCase {
    int width, height;
    float match;
    float expected;
};

class CanvasScaleTest : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTest, ScalesTheReferenceResolutionToTheScreen) {
    const ScaleCase c = GetParam();
    screen->SetSize(c.width, c.height);
    canvas->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas->GetScaleFactor(), c.expected, 1e-4f);
    const glm::vec2 size = canvas->GetSize();
    // Size times scale must give the screen back, whichever side was matched.
    EXPECT_NEAR(size.x * c.expected, static_cast<float>(c.width), 0.01f);
    EXPECT_NEAR(size.y * c.expected, static_cast<float>(c.height), 0.01f);
}

// For 1500 by 1664 the ratios are 2 and 1. Half and half gives sqrt(2 * 1), a geometric mean, not
// 1.5. A screen of 0 by 0 falls back to scale 1, so the scale never becomes zero.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest,
                         ::testing::Values(ScaleCase{750, 1664, 0.0f, 1.0f},
                                           ScaleCase{1500, 1664, 0.0f, 2.0f},
                                           ScaleCase{1500, 1664, 1.0f, 1.0f},
                                           ScaleCase{1500, 3328, 0.5f, 2.0f},
                                           ScaleCase{1500, 1664, 0.5f, std::sqrt(2.0f)},
                                           ScaleCase{1080, 1920, 0.0f, 1.44f}, ScaleCase{0, 0, 0.0f, 1.0f}));

struct ScreenCase {
    int width, height;
};

class RectLayoutTest : public UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(RectLayoutTest, AnchorsPivotAndSizeFollowTheScreen) {
    const auto [w, h] = GetParam();
    screen->SetSize(w, h);
    const float k = static_cast<float>(w) / 750.0f;  // matching width
    const float W = static_cast<float>(w), H = static_cast<float>(h);

    // Pinned to the top-right corner by its own top-right corner, 10 left and 20 down.
    GameObject& corner = Element("corner", nullptr, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100});
    // The top-right corner sits at (W - 10k, H - 20k); taking off 200k and 100k gives the left and
    // bottom edges. At width 1080, k is 1.44 and the left edge is 1080 - 302.4 = 777.6.
    ExpectRect(corner.GetComponent<RectTransform>()->GetScreenRect(), W - 210 * k, H - 120 * k, 200 * k,
               100 * k);

    // Stretched across the bottom half, 20 in from each side.
    GameObject& strip = Element("strip", nullptr, {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-40, 0});
    // With stretched anchors the size is added to the anchored span: -40 makes the strip 40 units
    // narrower, and 0 keeps exactly half the height.
    ExpectRect(strip.GetComponent<RectTransform>()->GetScreenRect(), 20 * k, 0, W - 40 * k, H * 0.5f);

    // A child centred in the corner box, bottom-left pivot shifted by its position.
    GameObject& child = Element("child", &corner, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {5, 5}, {50, 20});
    // The middle of the corner box is (W - 110k, H - 70k), and the child's bottom-left pivot lies
    // 5 units right of and above it.
    ExpectRect(child.GetComponent<RectTransform>()->GetScreenRect(), W - 110 * k + 5 * k, H - 70 * k + 5 * k,
               50 * k, 20 * k);

    // The local rectangle stays in canvas units around the pivot.
    EXPECT_EQ(corner.GetComponent<RectTransform>()->GetRect(), (UiRect{-200, -100, 200, 100}));
}

INSTANTIATE_TEST_SUITE_P(Screens, RectLayoutTest,
                         ::testing::Values(ScreenCase{750, 1664}, ScreenCase{1080, 2340},
                                           ScreenCase{375, 667}));

TEST_F(UiFixture, ObjectsWithoutRectTransformFillTheirParent) {
    GameObject& panel =
        Element("panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 200});
    // Has no RectTransform, so it must pass its parent's rectangle on; inner stretches over it and
    // ends up as large as the panel.
    GameObject& plain = engine.CreateGameObject("plain", &panel.GetTransform());
    GameObject& inner = Element("inner", &plain, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ExpectRect(inner.GetComponent<RectTransform>()->GetScreenRect(), 375 - 150, 832 - 100, 300, 200);
}

TEST_F(UiFixture, TransformScaleAndRotationApplyAboutThePivot) {
    GameObject& panel = Element("panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 100});
    auto& rt = *panel.GetComponent<RectTransform>();
    panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    // The pivot is the bottom-left corner at the screen centre, so halving leaves that corner in
    // place.
    ExpectRect(rt.GetScreenRect(), 375, 832, 100, 50);

    // A child follows its scaled parent.
    GameObject& child = Element("child", &panel, {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {20, 20});
    // The parent's scaled top-right corner is (475, 882). The child is centred there, and its 20
    // units shrink to 10.
    ExpectRect(child.GetComponent<RectTransform>()->GetScreenRect(), 375 + 100 - 5, 832 + 50 - 5, 10, 10);

    // Undoes the scaling so that the turn is measured alone.
    panel.GetTransform().SetLocalScale({1, 1, 1});
    panel.GetTransform().SetLocalEulerAngles({0, 0, 90});
    const ScreenQuad q = rt.GetScreenCorners();
    // The bottom-right corner turns a quarter about the pivot (bottom left) to straight above it.
    EXPECT_NEAR(q[1].x, 375.0f, 0.01f);
    EXPECT_NEAR(q[1].y, 832.0f + 200.0f, 0.01f);
    // This is the box around the turned shape: the 100 high side now points left from the pivot,
    // so x runs from 275 to 375.
    ExpectRect(rt.GetScreenRect(), 375 - 100, 832, 100, 200);
    // The Transform's own position plays no part.
    panel.GetTransform().SetLocalPosition({1000, 1000, 0});
    // Position comes from the anchors, so moving the Transform by 1000 must leave the rectangle as
    // it was.
    ExpectRect(rt.GetScreenRect(), 375 - 100, 832, 100, 200);
}

}  // namespace
