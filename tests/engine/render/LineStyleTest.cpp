// A styled line's widths along its length: narrowed ends, a full middle, a small waver that
// belongs to the distance along the line; a plain line keeps its width. And the styled stroke
// draws solid, with no gap between its legs.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/LineRenderer.h"

namespace engine::test {
namespace {

// Evenly spaced points along x with both ends included, so 20 legs give 21 points. legs must be
// above zero, since the step divides by it.
std::vector<glm::vec2> Straight(float length, int legs) {
    std::vector<glm::vec2> out;
    for (int i = 0; i <= legs; ++i) out.push_back({length * static_cast<float>(i) / legs, 0.0f});
    return out;
}

class LineStyleWidths : public ::testing::Test {
protected:
    LineRenderer& Line(const LineStyle& style, float width = 0.05f) {
        GameObject& go = engine.CreateGameObject("Line");
        auto& line = go.AddComponent<LineRenderer>();
        line.SetWidth(width);
        line.SetStyle(style);
        return line;
    }
    // Narrows over 0.1 at each end down to 0.4 of the full width, so the default 0.05 ends at
    // 0.02.
    static LineStyle Taper() {
        LineStyle s;
        s.taperLength = 0.1f;
        s.taperTo = 0.4f;
        return s;
    }
    // A bare engine is enough here, as widths are computed from the points alone and nothing is
    // drawn.
    Engine engine;
    std::vector<float> widths;
};

TEST_F(LineStyleWidths, APlainLineKeepsItsWidth) {
    Line({}).ComputeWidths(Straight(1.0f, 20), widths);
    ASSERT_EQ(widths.size(), 21u);
    for (float w : widths) EXPECT_FLOAT_EQ(w, 0.05f);
}

TEST_F(LineStyleWidths, EndsNarrowToTheirFractionAndTheMiddleIsFull) {
    Line(Taper()).ComputeWidths(Straight(1.0f, 50), widths);
    EXPECT_FLOAT_EQ(widths.front(), 0.02f);
    EXPECT_FLOAT_EQ(widths.back(), 0.02f);
    // Points are 0.02 apart, so the taper of 0.1 spans five legs, and points 5 to 45 lie between
    // 0.1 and 0.9 along the line.
    for (size_t i = 5; i <= 45; ++i) EXPECT_FLOAT_EQ(widths[i], 0.05f) << "point " << i;
    for (size_t i = 1; i <= 5; ++i) EXPECT_GE(widths[i], widths[i - 1]) << "widening from the start";
}

TEST_F(LineStyleWidths, AShortLineStillReachesItsFullWidthInTheMiddle) {
    // At 0.08 the line is shorter than a single taper, so the tapers have to shrink for the middle
    // point to reach full width.
    Line(Taper()).ComputeWidths(Straight(0.08f, 8), widths);
    EXPECT_FLOAT_EQ(widths[4], 0.05f);
    EXPECT_FLOAT_EQ(widths.front(), 0.02f);
}

TEST_F(LineStyleWidths, TheWaverStaysSmallAndKeepsToTheLineAsItGrows) {
    LineStyle s = Taper();
    s.waver = 0.1f;
    LineRenderer& line = Line(s);
    std::vector<float> longer;
    // Both lines have points 0.02 apart, so an index means the same distance on each. Points 5 to
    // 25 lie from 0.1 to 0.5, clear of the end tapers even on the shorter line.
    line.ComputeWidths(Straight(0.6f, 30), widths);
    line.ComputeWidths(Straight(1.0f, 50), longer);
    bool varies = false;
    for (size_t i = 5; i <= 25; ++i) {
        // A waver of 0.1 allows 0.1 * 0.05 = 0.005 either way; the rest is float slack.
        EXPECT_NEAR(widths[i], 0.05f, 0.005f + 1e-6f);
        EXPECT_FLOAT_EQ(widths[i], longer[i]) << "point " << i << " changed as the line grew";
        varies |= std::abs(widths[i] - 0.05f) > 0.001f;
    }
    // Without this check a waver that did nothing would pass the loop.
    EXPECT_TRUE(varies);
}

class LineStyleDrawing : public RenderFixture {};

TEST_F(LineStyleDrawing, TheStyledStrokeIsSolidAlongItsLengthAndCarriesItsSheen) {
    camera->SetOrthographicSize(0.4f);
    GameObject& go = engine.CreateGameObject("Line");
    auto& line = go.AddComponent<LineRenderer>();
    line.SetWidth(0.06f);
    line.SetColor({0.1f, 0.1f, 0.3f, 1.0f});
    LineStyle s;
    s.taperLength = 0.05f;
    s.taperTo = 0.3f;
    s.sheenWidth = 0.3f;
    s.sheenColor = {1.0f, 1.0f, 1.0f, 1.0f};
    line.SetStyle(s);
    std::vector<glm::vec3> points;
    for (int i = 0; i <= 20; ++i) points.push_back({-0.15f + 0.015f * i, -0.2f + 0.02f * i, 0.0f});
    line.SetPositions(points);
    auto frame = Draw();
    ASSERT_TRUE(frame);
    // Along the middle, just off the centre line: ink, never the white background.
    for (int i = 3; i <= 17; ++i) {
        // The offset lands about 0.017 from the centre line, within the half width of 0.03 but
        // beside the sheen, whose white would look like a gap.
        const glm::vec2 p{points[i].x + 0.012f, points[i].y - 0.012f};
        EXPECT_FALSE(Near(At(*frame, *camera, p), {1, 1, 1, 1})) << "a gap at point " << i;
    }
    // The sheen runs down the middle away from the ends.
    EXPECT_TRUE(Near(At(*frame, *camera, glm::vec2(points[10])), {1, 1, 1, 1}));
    EXPECT_FALSE(Near(At(*frame, *camera, glm::vec2(points[0])), {1, 1, 1, 1}));
}

}  // namespace
}  // namespace engine::test
