// The flying swarm through its real templates and the real physics: the course leg by leg, the
// turn of its members, the stop at scenery, and the shove that moves a drawn line aside.

#include <gtest/gtest.h>

#include <cmath>

#include "HazardFixture.h"
#include "actors/monsters/FlyMonster.h"
#include "engine/render/Animator.h"

namespace game::test {
namespace {

// Flies swarms spawned from roles along courses of {x, y, seconds} rows, then checks position, the
// turn of the first member and the end flag after set stretches of play. The tests hand a course
// to the spawn helper, switch to GameIng and let simulated time run, so the role's delay passes
// before the first leg. For the bees a row's x and y are multiplied by 1.2 units/s. The
// parameterised suites use the same helper for scenery, for a line in the way and for the
// swordsman's strike.
class FlyMonsterTest : public HazardFixture {
protected:
    // The swarm gets a pointer to m_course, not a copy, so the rows must live in the fixture. A
    // second call in the same test would change the first swarm's course too. The pointer is set
    // before the frame run here, so that frame already finds it.
    FlyMonster& Swarm(int role, glm::vec3 at, FloatArray2 course) {
        m_course = std::move(course);
        FlyMonster& fly = SpawnMonster<FlyMonster>(role, at);
        fly.flyRotationsTime = &m_course;
        Frames(1);
        return fly;
    }
    static glm::vec3 MemberScale(const FlyMonster& fly) {
        return fly.GetTransform().GetChild(0).GetLocalScale();
    }
    static glm::vec3 MemberTurn(const FlyMonster& fly) {
        return fly.GetTransform().GetChild(0).GetLocalEulerAngles();
    }
    FloatArray2 m_course;
};

TEST_F(FlyMonsterTest, HangsForItsDelayThenFliesEachLegAtItsSpeedAndStops) {
    // Bees wait 0.5 s of play (their role's first time).
    FlyMonster& bees = Swarm(2201, {-1.0f, 1.0f, 0.0f}, {{1.0f, 0.0f, 2.0f}, {0.0f, -1.0f, 1.0f}});
    ASSERT_TRUE(bees.Rig2D);
    EXPECT_FALSE(bees.Rig2D->IsSimulated()) << "hangs still before play";
    // A second spent outside play must not count towards the delay: the bees still wait their full
    // 0.5 s once play begins.
    Run(1.0f);
    EXPECT_NEAR(At(bees.GetGameObject()).x, -1.0f, 1e-4f) << "nothing moves before the first line";

    SetState(Globals::GameType::GameIng);
    Run(0.5f);
    EXPECT_NEAR(At(bees.GetGameObject()).x, -1.0f, 0.03f) << "waits its delay";
    // Delay and first leg end together, 0.5 + 2.0 s into play, so x is -1.0 + 1.2 × 2 = 1.4 and
    // the leg index has already moved on to 1.
    Run(2.0f);
    EXPECT_NEAR(At(bees.GetGameObject()).x, -1.0f + 2.4f, 0.05f) << "1.2 units/s for 2 s";
    EXPECT_NEAR(At(bees.GetGameObject()).y, 1.0f, 0.03f);
    EXPECT_EQ(bees.m_curTep, 1);
    // Adding 360 before the fmod turns -90 into 270 and leaves 270 as it is, so either form of the
    // angle passes.
    EXPECT_NEAR(std::fmod(MemberTurn(bees).y + 360.0f, 360.0f), 270.0f, 0.5f)
        << "turned -90 for the vertical leg";
    // The leg lasts 1 s; the extra 0.1 s carries the clock past its end, so the end flag is set
    // when it is read.
    Run(1.1f);
    EXPECT_NEAR(At(bees.GetGameObject()).y, 1.0f - 1.2f, 0.05f) << "then down for 1 s";
    EXPECT_TRUE(bees.m_isEnd);
    const glm::vec2 end = At(bees.GetGameObject());
    Run(1.0f);
    EXPECT_NEAR(At(bees.GetGameObject()).x, end.x, 1e-3f) << "hangs where the course ended";
    EXPECT_NEAR(At(bees.GetGameObject()).y, end.y, 1e-3f);
}

TEST_F(FlyMonsterTest, MembersAreMirroredForEachSideAndTheRowIsNotNormalised) {
    // After the 0.5 s delay the legs end at 1.5, 2.0 and 3.0 s of play. The readings fall at 0.6,
    // 1.5, 1.7, 2.3 and 2.8 s, so the last two both lie inside the (0, 0) leg and show hovering,
    // not the end of the course.
    FlyMonster& bees =
        Swarm(2201, {-1.5f, 1.0f, 0.0f}, {{2.0f, 0.0f, 1.0f}, {-1.0f, 0.0f, 0.5f}, {0.0f, 0.0f, 1.0f}});
    SetState(Globals::GameType::GameIng);
    Run(0.6f);
    EXPECT_EQ(MemberScale(bees).x, -1.0f) << "going right: scale mirrored and turned 180";
    EXPECT_NEAR(std::abs(MemberTurn(bees).y), 180.0f, 0.5f);
    Run(0.9f);
    // A row scaled to length one would cover only 1.2 units here and fail.
    EXPECT_NEAR(At(bees.GetGameObject()).x, -1.5f + 2.4f, 0.06f) << "a (2, 0) row flies 2.4 units in 1 s";
    Run(0.2f);
    EXPECT_EQ(MemberScale(bees).x, 1.0f) << "going left";
    Run(0.6f);
    const float hoverX = At(bees.GetGameObject()).x;
    EXPECT_EQ(MemberScale(bees).x, 1.0f) << "a (0, 0) leg keeps the last turn";
    Run(0.5f);
    EXPECT_NEAR(At(bees.GetGameObject()).x, hoverX, 1e-3f) << "and hovers";
}

struct StopCase {
    const char* name;
    int layer;
    const char* tag;
    bool stops;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class SwarmMeetsScenery : public FlyMonsterTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(SwarmMeetsScenery, OnlyUntaggedLayer13SceneryStopsItForGood) {
    const StopCase& c = GetParam();
    engine::GameObject& block = Box("block", c.layer, {0.0f, 1.0f}, {0.2f, 1.0f});
    block.SetTag(c.tag);
    // A trigger gives no contact response, so physics alone can't halt the swarm and any stop
    // comes from its own check of what lies ahead.
    block.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
    FlyMonster& bees = Swarm(2201, {-1.0f, 1.0f, 0.0f}, {{1.0f, 0.0f, 2.5f}});
    SetState(Globals::GameType::GameIng);
    // The 0.5 s delay and the 2.5 s leg fill these 3 s exactly; unhindered, the bees cover 1.2 ×
    // 2.5 = 3.0 units, from -1 to 2.
    Run(3.0f);
    const float x = At(bees.GetGameObject()).x;
    if (c.stops) {
        EXPECT_TRUE(bees.m_isEnd);
        EXPECT_LT(x, -0.1f - 0.2f) << "stopped in front of the block";
        EXPECT_GT(x, -0.45f) << "and only there";
    } else {
        EXPECT_NEAR(x, -1.0f + 3.0f, 0.08f) << "flies on through";
    }
}

// The second case differs from the first just in its tag and the third just in its layer, so each
// condition for the stop is tested alone.
INSTANTIATE_TEST_SUITE_P(Scenery, SwarmMeetsScenery,
                         ::testing::Values(StopCase{"Scenery", PhysicsLayers::Scenery, "", true},
                                           StopCase{"SceneryTaggedFly", PhysicsLayers::Scenery, "fly", false},
                                           StopCase{"NoDrawObject", PhysicsLayers::NoDraw, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShoveCase {
    const char* name;
    int role;
    float force;
};
void PrintTo(const ShoveCase& c, std::ostream* os) {
    *os << c.name;
}

class SwarmShovesALine : public FlyMonsterTest, public ::testing::WithParamInterface<ShoveCase> {};

TEST_P(SwarmShovesALine, TheLineBecomesMassOneAndIsPushedAlongTheLeg) {
    const ShoveCase& c = GetParam();
    // Nothing stands under the line, so with gravity on it would fall out of the swarm's way and
    // its y speed would not stay near zero.
    m_physics->SetGravity({0.0f, 0.0f});
    engine::GameObject& line = Line({0.0f, 1.0f}, {0.06f, 0.8f});
    auto* body = line.GetComponent<engine::Rigidbody2D>();
    FlyMonster& swarm = Swarm(c.role, {-0.6f, 1.0f, 0.0f}, {{1.0f, 0.0f, 3.0f}});
    SetState(Globals::GameType::GameIng);
    // Up to the line: the swarm's front reaches the cast distance of it.
    float before = 0.0f;
    // The speed is read before each frame, so it ends as the value from before the frame in which
    // the mass changed. The limit of 200 frames makes a swarm that never meets the line fail the
    // assertion below instead of looping forever.
    for (int i = 0; i < 200 && body->GetMass() != 1.0f; ++i) {
        before = body->GetVelocity().x;
        Frames(1);
    }
    ASSERT_EQ(body->GetMass(), 1.0f) << "the swarm met the line";
    EXPECT_EQ(body->GetDrag(), 0.0f);
    // The shove shows in the velocity only after one more step. The 35 percent margin below still
    // rejects a missing shove or a double one.
    Frames(1);
    // One shove of force F on mass 1 for one step adds F × dt to the speed.
    EXPECT_NEAR(body->GetVelocity().x - before, c.force * kStep, c.force * kStep * 0.35f);
    EXPECT_NEAR(body->GetVelocity().y, 0.0f, 0.05f);
    Run(1.0f);
    EXPECT_EQ(body->GetMass(), 1.0f) << "keeps mass 1";
    EXPECT_GT(At(line).x, 0.5f) << "shoved out of the way";
    EXPECT_GT(At(swarm.GetGameObject()).x, 0.0f) << "and the swarm flew on";
}

INSTANTIATE_TEST_SUITE_P(Swarms, SwarmShovesALine,
                         ::testing::Values(ShoveCase{"Bat", 2202, 80.0f}, ShoveCase{"Bees", 2201, 50.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlyMonsterTest, TheFlyingSwordsmanStrikesWhenALegEndsWhileItStandsStill) {
    // The hovering leg comes first, so the strike is expected in the middle of the course, while
    // the flying leg is already under way.
    FlyMonster& sword = Swarm(2203, {0.0f, 1.0f, 0.0f}, {{0.0f, 0.0f, 0.4f}, {1.0f, 0.0f, 0.4f}});
    ASSERT_TRUE(sword.m_teachAnimator);
    SetState(Globals::GameType::GameIng);
    Run(0.8f + 0.3f);
    EXPECT_NE(sword.m_teachAnimator->GetCurrentStateName(), "attack");
    Run(0.2f);
    EXPECT_EQ(sword.m_teachAnimator->GetCurrentStateName(), "attack") << "the hovering leg ended";
}

// Whether the flying swordsman strikes at the end of a leg depends on how it moved in that leg,
// not on the velocity its driven body is handed back after each step.
struct StrikeCase {
    const char* name;
    FloatArray2 course;
    bool strikes;  // at the end of the last leg
};

class SwordsmanStrike : public FlyMonsterTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(SwordsmanStrike, OnlyALegItHoveredEndsWithTheStrike) {
    const StrikeCase& c = GetParam();
    FlyMonster& sword = Swarm(2203, {0.0f, 1.0f, 0.0f}, c.course);
    ASSERT_TRUE(sword.m_teachAnimator);
    // The delay is read from the role's own row, so the moment the course ends follows the table:
    // the first time plus the seconds of every leg.
    const std::vector<float>& times = *sword.roleConfig->Times();
    float course = times.front();
    for (const auto& leg : c.course) course += leg[2];
    SetState(Globals::GameType::GameIng);
    // The two readings lie 0.1 s before and 0.1 s after the end of the course. The first also
    // catches a strike at the end of an earlier leg, as in FlownThenHovered, where only the second
    // leg may strike.
    Run(course - 0.1f);
    EXPECT_NE(sword.m_teachAnimator->GetCurrentStateName(), "attack") << "before the last leg ended";
    Run(0.2f);
    ASSERT_TRUE(sword.m_isEnd);
    EXPECT_EQ(sword.m_teachAnimator->GetCurrentStateName() == "attack", c.strikes);
}

INSTANTIATE_TEST_SUITE_P(
    Legs, SwordsmanStrike,
    ::testing::Values(StrikeCase{"FlownAcross", {{1.0f, 0.0f, 0.5f}}, false},
                      StrikeCase{"FlownDown", {{0.0f, -1.0f, 0.5f}}, false},
                      StrikeCase{"FlownSlowly", {{0.2f, 0.1f, 0.5f}}, false},
                      StrikeCase{"Hovered", {{0.0f, 0.0f, 0.5f}}, true},
                      StrikeCase{"FlownThenHovered", {{-1.0f, 0.0f, 0.4f}, {0.0f, 0.0f, 0.4f}}, true},
                      StrikeCase{"FlownTwice", {{1.0f, 0.0f, 0.4f}, {0.0f, 1.0f, 0.4f}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
