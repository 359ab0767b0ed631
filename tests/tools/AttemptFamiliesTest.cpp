// The rating's simulated first ideas, laid out from a level's geometry: covers reach down to the
// ground below a ledge, a box closes under the ledge, a bridge rests on the nearest posts, and
// every attempt is a drawable stroke that one seed makes the same every time.

#include "tools/AttemptFamilies.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <sstream>

#include <glm/geometric.hpp>

#include "tools/ShiftedReplay.h"

namespace {

using tools::AttemptFamily;
using tools::StageGeometry;

// The usual ground's top, as the ground template places it.
constexpr float kGroundTop = -1.35f;

// The hero's feet are 0.25 below his centre, so a centre at -1.1 puts them at -1.35, exactly on
// the ground's top. The ground runs to 2.4 on both sides, past the stage's edges at 2.2, so a leg
// drawn down anywhere on the stage has ground under it.
StageGeometry OnTheGround() {
    StageGeometry stage;
    stage.hero = {0.0f, -1.1f};
    stage.scenery.push_back({{-2.4f, -1.65f}, {2.4f, kGroundTop}});
    return stage;
}

StageGeometry OnALedge() {
    StageGeometry stage = OnTheGround();
    stage.hero = {0.5f, -0.35f};
    stage.scenery.push_back({{0.2f, -0.76f}, {0.8f, -0.6f}});
    return stage;
}

// The hero stays on the ground at x 0, midway between the posts. Their tops at -0.15 are 0.7 above
// his head at -0.85.
StageGeometry BetweenPosts() {
    StageGeometry stage = OnTheGround();
    stage.scenery.push_back({{-0.62f, -1.35f}, {-0.48f, -0.15f}});
    stage.scenery.push_back({{0.48f, -1.35f}, {0.62f, -0.15f}});
    return stage;
}

struct CoverCase {
    const char* name;
    AttemptFamily family;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in a failure; without it
// the case would show as raw bytes.
void PrintTo(const CoverCase& c, std::ostream* os) {
    *os << c.name;
}

class Covers : public ::testing::TestWithParam<CoverCase> {};

TEST_P(Covers, LegsReachTheGroundBelowTheLedgeAndTheTopClearsTheHead) {
    for (const StageGeometry& stage : {OnTheGround(), OnALedge()})
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            const auto strokes = tools::MakeAttempt(GetParam().family, stage, seed);
            // An assertion that ends the test, since front() on an empty vector is undefined.
            ASSERT_EQ(strokes.size(), 1u);
            const tools::Stroke& s = strokes.front();
            // The target is -1.33, the stage's bottom, with a slack that also takes in the
            // ground's own top at -1.35. A leg that stopped on the ledge at -0.6 would fail.
            EXPECT_NEAR(s.front().y, kGroundTop + 0.02f, 0.021f) << "seed " << seed;
            EXPECT_NEAR(s.back().y, kGroundTop + 0.02f, 0.021f) << "seed " << seed;
            // Holds the drawing order too: the stroke starts at the left leg and ends at the right
            // one.
            EXPECT_LT(s.front().x, stage.hero.x - 0.15f);
            EXPECT_GT(s.back().x, stage.hero.x + 0.15f);
            // Starts below any point of the stage, so the first point replaces it.
            float top = -10.0f;
            for (glm::vec2 p : s) top = std::max(top, p.y);
            EXPECT_GT(top, stage.Head() + 0.1f) << "over the head, never across it";
        }
}

INSTANTIATE_TEST_SUITE_P(Families, Covers,
                         ::testing::Values(CoverCase{"arch", AttemptFamily::Arch},
                                           CoverCase{"dome", AttemptFamily::Dome},
                                           CoverCase{"tent", AttemptFamily::Tent},
                                           CoverCase{"roof", AttemptFamily::Roof}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AttemptFamilies, ABoxAroundAHeroOnANarrowLedgeClosesUnderTheLedge) {
    const StageGeometry stage = OnALedge();
    int under = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        // Copied, not bound by reference: the vector that front() looks into is a temporary and is
        // gone after this line.
        const tools::Stroke s = tools::MakeAttempt(AttemptFamily::Box, stage, seed).front();
        float bottom = 10.0f;
        for (glm::vec2 p : s) bottom = std::min(bottom, p.y);
        // -0.76 is the ledge's underside, so a box that only came down to the ledge's top is not
        // counted.
        if (bottom < -0.76f) ++under;
        EXPECT_LT(glm::distance(s.front(), s.back()), 0.2f) << "all but closed";
        EXPECT_GT(glm::distance(s.front(), s.back()), 0.05f) << "short of its start, where it would stop";
    }
    EXPECT_EQ(under, 20) << "every box is wider than the 0.6 ledge, so every one goes under it";
}

TEST(AttemptFamilies, ABridgeRestsOnTheNearestPostsTops) {
    const StageGeometry stage = BetweenPosts();
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        const tools::Stroke s = tools::MakeAttempt(AttemptFamily::Bridge, stage, seed).front();
        float highest = -10.0f;
        for (glm::vec2 p : s) highest = std::max(highest, p.y);
        // With the next check this keeps the highest point between -0.15 and 0.10.
        EXPECT_GT(highest, -0.15f) << "above the posts' tops";
        EXPECT_LT(highest, -0.15f + 0.25f) << "and just above them";
        EXPECT_LT(s.front().x, -0.4f);
        EXPECT_GT(s.back().x, 0.4f);
    }
}

TEST(AttemptFamilies, EveryAttemptIsADrawableStrokeAndASeedGivesItAgain) {
    for (AttemptFamily family : tools::kAttemptFamilies)
        for (const StageGeometry& stage : {OnTheGround(), OnALedge(), BetweenPosts()})
            for (uint64_t seed = 1; seed <= 10; ++seed) {
                const auto strokes = tools::MakeAttempt(family, stage, seed);
                // Compared point by point with no tolerance, so the same seed must give
                // bit-for-bit equal coordinates.
                EXPECT_EQ(strokes, tools::MakeAttempt(family, stage, seed)) << tools::FamilyName(family);
                // Without this an attempt of no strokes would pass, as the loops below would have
                // nothing to check.
                ASSERT_FALSE(strokes.empty()) << tools::FamilyName(family);
                for (const tools::Stroke& s : strokes)
                    for (size_t i = 0; i < s.size(); ++i) {
                        // The bounds are inclusive: a point held at the stage's edge is allowed.
                        EXPECT_GE(s[i].x, stage.left);
                        EXPECT_LE(s[i].x, stage.right);
                        EXPECT_GE(s[i].y, stage.bottom);
                        EXPECT_LE(s[i].y, stage.top);
                        // The first point has no predecessor, and i - 1 would wrap round on an
                        // unsigned index.
                        if (i > 0) {
                            EXPECT_LE(glm::distance(s[i], s[i - 1]), tools::kPointSpacing + 1e-4f);
                        }
                    }
            }
    EXPECT_EQ(tools::FamilyNamed("walloff"), AttemptFamily::WallOff);
    EXPECT_EQ(tools::FamilyNamed("cage"), std::nullopt);
}

TEST(ShiftedReplay, MovesEachStrokeAsAWholeByAtMostTheReachAndKeepsTheRest) {
    const std::string replay =
        "# two strokes\n0.500 down 0.000 0.000\n0.525 move 0.100 0.000\n0.550 up 0.100 0.000\n"
        "0.800 down 1.000 1.000\n0.825 move 1.000 1.100\n0.850 up 1.000 1.100\n";
    engine::Random random(7);
    const std::string shifted = tools::ShiftedReplay(replay, random, 0.05f);
    std::istringstream in(shifted);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "# two strokes");
    const float original[6][2] = {{0, 0}, {0.1f, 0}, {0.1f, 0}, {1, 1}, {1, 1.1f}, {1, 1.1f}};
    const char* times[6] = {"0.500", "0.525", "0.550", "0.800", "0.825", "0.850"};
    glm::vec2 offset[2];
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(std::getline(in, line));
        std::istringstream fields(line);
        std::string t, kind;
        float x = 0, y = 0;
        fields >> t >> kind >> x >> y;
        // Compared as text, so the three decimals must survive as well as the value.
        EXPECT_EQ(t, times[i]);
        const glm::vec2 d{x - original[i][0], y - original[i][1]};
        EXPECT_LE(glm::length(d), 0.05f + 1e-4f);
        if (i % 3 == 0) offset[i / 3] = d;
        EXPECT_NEAR(d.x, offset[i / 3].x, 1e-3f) << "one offset a stroke";
        EXPECT_NEAR(d.y, offset[i / 3].y, 1e-3f);
    }
    // One offset shared by both strokes would pass every check in the loop; only this one tells
    // them apart.
    EXPECT_GT(glm::distance(offset[0], offset[1]), 1e-4f) << "each stroke its own";
}

}  // namespace
