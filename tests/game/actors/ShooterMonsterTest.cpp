// The gunner and the boomerang thrower: the course its Times list drives (wait, walk towards the
// hero's side, stop and face, attack, fire 0.1 s later), its death when a harmful monster runs
// into it, and a firing routine that outlives its death but not its tear-down.

#include <gtest/gtest.h>

#include <cmath>

#include "WalkerFixture.h"
#include "actors/monsters/AimTelegraph.h"
#include "actors/monsters/Bullet.h"
#include "actors/monsters/ShooterMonster.h"
#include "engine/physics/Rigidbody2D.h"

namespace game::test {
namespace {

// Events are stamped after a whole frame, so a time can land a frame or so away from its nominal
// value; this margin absorbs that.
constexpr float kTol = 0.03f;

// One course and what it must produce. The times text is pasted unparsed into the role's JSON, and
// the expected list is compared in full and in order, so an extra event fails as surely as a
// missing one.
struct CourseRow {
    const char* name;
    const char* times;
    float shooterX;
    float heroX;
    float seconds;
    std::vector<TimedEvent> expected;
    float walk;         // sign of the distance walked: 0 for none
    float scaleInWalk;  // sign of the x scale while walking (0: no walk)
    float scaleAtEnd;
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name in failures instead
// of a dump of its bytes.
void PrintTo(const CourseRow& row, std::ostream* os) {
    *os << row.name;
}

// Expected moments are running sums of the times: [1.0, 2.0, 0.5] gives run at 1.0, stand at 3.0,
// attack at 3.5 and the shot 0.1 s later at 3.6. When "attack" and "end" fall in one frame,
// "attack" comes first because the fixture records the state change before the end flag.
std::vector<CourseRow> CourseRows() {
    return {
        {"OneTimeFiresOnceAfterItsWait",
         "[2.0]",
         -2.0f,
         2.2f,
         3.0f,
         {{"attack", 2.0f}, {"end", 2.0f}, {"shot", 2.1f}},
         0.0f,
         0.0f,
         1.0f},
        {"WalksRightStopsFacesAndFires",
         "[1.0, 2.0, 0.5]",
         0.0f,
         2.0f,
         3.62f,
         {{"run", 1.0f}, {"stand", 3.0f}, {"attack", 3.5f}, {"end", 3.5f}, {"shot", 3.6f}},
         1.0f,
         1.0f,
         1.0f},
        {"WalksLeftMirroredAndFacesLeft",
         "[1.0, 2.0, 0.5]",
         0.0f,
         -2.0f,
         3.62f,
         {{"run", 1.0f}, {"stand", 3.0f}, {"attack", 3.5f}, {"end", 3.5f}, {"shot", 3.6f}},
         -1.0f,
         -1.0f,
         -1.0f},
        {"TwoTimesStopAndStandForGood",
         "[1.0, 2.0]",
         0.0f,
         2.0f,
         6.0f,
         {{"run", 1.0f}, {"stand", 3.0f}},
         1.0f,
         1.0f,
         1.0f},
    };
}

class ShooterCourse : public WalkerFixture, public ::testing::WithParamInterface<CourseRow> {};

TEST_P(ShooterCourse, FollowsItsTimesInPlay) {
    const CourseRow& row = GetParam();
    // The roles have to be published before the shooter is placed, since it is set up from role
    // 2190 during its first frame.
    UseRoles(
        std::string(R"("resource": "Prefabs/NPC/M_Shooter", "gongNeng": 1, "haveRigidbody2D": 4, "force": 6.0,
        "upForce": 0.0, "bullteId": 3100, "times": )") +
        row.times);
    StandHero(row.heroX);
    auto& shooter = Place<ShooterMonster>(row.shooterX);
    ASSERT_TRUE(shooter.Rig2D);
    EXPECT_FALSE(shooter.Rig2D->IsSimulated()) << "hangs still until play";
    EXPECT_EQ(shooter.Rig2D->GetMass(), 4.0f);
    // The field is still in the waiting state that StandHero set, so half a second of frames must
    // leave x exactly where it was.
    Run(0.5f);
    EXPECT_EQ(shooter.GetTransform().GetPosition().x, row.shooterX) << "no play, no course";

    float scaleInWalk = 0.0f;
    Play(shooter, row.seconds, [&](float t) {
        // The window sits in the middle of the walk from 1.0 to 3.0 s, clear of the turn at either
        // end. The row without a walk samples it too but never compares it.
        if (t > 1.5f && t < 2.5f) scaleInWalk = shooter.GetTransform().GetLocalScale().x;
    });
    ASSERT_EQ(m_timeline.size(), row.expected.size()) << ::testing::PrintToString(m_timeline);
    for (size_t i = 0; i < row.expected.size(); ++i) {
        EXPECT_EQ(m_timeline[i].what, row.expected[i].what) << i;
        EXPECT_NEAR(m_timeline[i].at, row.expected[i].at, kTol) << m_timeline[i].what;
    }
    const float walked = shooter.GetTransform().GetPosition().x - row.shooterX;
    if (row.walk == 0.0f) {
        EXPECT_NEAR(walked, 0.0f, 1e-3f);
    } else {
        // Multiplying by the expected sign lets one check serve both directions: a walk of -0.8
        // with sign -1 gives 0.8, while a walk the wrong way comes out negative and fails.
        EXPECT_GT(walked * row.walk, 0.3f) << "walked " << walked;
        EXPECT_EQ(scaleInWalk, row.scaleInWalk);
    }
    EXPECT_EQ(shooter.GetTransform().GetLocalScale().x, row.scaleAtEnd);
    // TimeOf gives -1 when nothing was fired, so the two-times row skips the projectile checks.
    if (TimeOf("shot") > 0.0f) {
        engine::GameObject* shot = shooter.ChildObjList->front().Get();
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->GetName(), "3100");
        // The product is positive only when both signs agree. This works because in each row the
        // sign of heroX is also the side of the shooter on which the hero stands; a new row must
        // keep that.
        EXPECT_GT(shot->GetComponent<Bullet>()->ForceX * row.heroX, 0.0f) << "sent to the hero's side";
    }
}

INSTANTIATE_TEST_SUITE_P(Schedules, ShooterCourse, ::testing::ValuesIn(CourseRows()),
                         [](const auto& info) { return std::string(info.param.name); });

class ShooterMonsterTest : public WalkerFixture {
protected:
    // Takes a whole JSON member rather than just the array, so that a test can leave "times" out
    // altogether. The default attacks at 2.0 s and fires at 2.1 s.
    ShooterMonster& Gunner(const char* times = R"("times": [2.0])") {
        UseRoles(std::string(R"("resource": "Prefabs/NPC/M_Shooter", "gongNeng": 1, "haveRigidbody2D": 4,
            "force": 6.0, "upForce": 0.0, "bullteId": 3100, )") +
                 times);
        StandHero(2.0f);
        return Place<ShooterMonster>(0.0f);
    }
};

// The aim is a warning only: it starts half a second before "attack" (at once when the wait is
// shorter), stays until the shot is away, and the shot keeps its time; a course that never
// fires never aims.
struct AimCase {
    const char* name;
    const char* times;
    float attack;  // < 0: never fires
};
void PrintTo(const AimCase& c, std::ostream* os) {
    *os << c.name;
}

class ShooterAim : public WalkerFixture, public ::testing::WithParamInterface<AimCase> {};

TEST_P(ShooterAim, AimsForMoreThanFourTenthsOfASecondBeforeEachShot) {
    const AimCase& c = GetParam();
    UseRoles(std::string(R"("resource": "Prefabs/NPC/M_Shooter", "gongNeng": 1, "haveRigidbody2D": 4,
        "force": 6.0, "upForce": 0.0, "bullteId": 3100, "times": )") +
             c.times);
    StandHero(2.0f);
    auto& gunner = Place<ShooterMonster>(0.0f);
    auto* aim = gunner.GetGameObject().GetComponent<AimTelegraph>();
    ASSERT_NE(aim, nullptr);
    float from = -1.0f, until = -1.0f;
    // The shot is due at attack + 0.1 s, which leaves half a second to see the aim go. The
    // callback keeps the first and the last frame that aimed.
    Play(gunner, c.attack < 0.0f ? 6.0f : c.attack + 0.6f, [&](float t) {
        if (aim->IsAiming() && from < 0.0f) from = t;
        if (aim->IsAiming()) until = t;
    });
    if (c.attack < 0.0f) {
        EXPECT_LT(from, 0.0f) << "no shot, no aim";
        return;
    }
    const float shot = TimeOf("shot");
    EXPECT_NEAR(shot, c.attack + 0.1f, kTol) << "the shot keeps its time";
    // With a wait of 0.3 s the lead would begin before play does, so the earliest possible moment
    // is the first frame, one step in.
    EXPECT_NEAR(from, std::max(kStep, c.attack - AimTelegraph::kLead), kTol);
    // The 0.3 s wait is left out: its shot comes at 0.4 s and its aim one step into play, just
    // under four tenths apart.
    if (c.attack >= 0.4f) {
        EXPECT_GE(shot - from, 0.4f) << "aimed from " << from;
    }
    // Both stamps come from the same play clock, and the shot is recorded before the callback
    // runs, so equality means it was still aiming in the frame of the shot.
    EXPECT_GE(until, shot) << "the sight stays until the shot is away";
    EXPECT_FALSE(aim->IsAiming()) << "and then goes";
}

INSTANTIATE_TEST_SUITE_P(Courses, ShooterAim,
                         ::testing::Values(AimCase{"OneTime", "[2.0]", 2.0f},
                                           AimCase{"WalkStandFire", "[1.0, 2.0, 0.5]", 3.5f},
                                           AimCase{"ShortWaitAimsAtOnce", "[0.3]", 0.3f},
                                           AimCase{"NeverFires", "[1.0, 2.0]", -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShooterMonsterTest, TheStopClearsTheWalkAndHoldsItsGroundUntilItFires) {
    // The walk runs from 0.5 to 1.5 s and the attack is due at 3.5 s, so the first stretch of 3.4
    // s ends while it is still standing.
    ShooterMonster& shooter = Gunner(R"("times": [0.5, 1.0, 2.0])");
    float xAtStop = 0.0f;
    Play(shooter, 3.4f, [&](float t) {
        // A narrow window that picks out the frame just after the stop. The step has to put a
        // frame inside it, or xAtStop keeps its initial 0.
        if (std::abs(t - 1.52f) < 0.005f) {
            xAtStop = shooter.GetTransform().GetPosition().x;
            EXPECT_NEAR(shooter.Rig2D->GetVelocity().x, 0.0f, 1e-4f) << "the horizontal velocity is cleared";
        }
    });
    EXPECT_TRUE(shooter.m_tepTwo);
    EXPECT_NEAR(shooter.GetTransform().GetPosition().x, xAtStop, 1e-3f) << "x frozen while it stands";
    EXPECT_EQ(TimeOf("shot"), -1.0f);
    // The play clock carries on from 3.4 s, so this reaches 3.7 s and takes in the shot at 3.6 s.
    PlayOn(0.3f);
    EXPECT_NEAR(TimeOf("shot"), 3.6f, kTol);
    EXPECT_EQ(shooter.Rig2D->GetConstraints(), engine::RigidbodyConstraints2D::FreezeRotation)
        << "x is free again once it has fired";
}

TEST_F(ShooterMonsterTest, KilledDuringTheWaitItStillFires) {
    ShooterMonster& shooter = Gunner();
    // 2.04 s falls between the attack at 2.0 s and the shot at 2.1 s, even if the attack is late
    // by the whole tolerance.
    Play(shooter, 2.04f);
    ASSERT_NEAR(TimeOf("attack"), 2.0f, kTol);
    shooter.IsDie = true;
    PlayOn(0.3f);
    EXPECT_EQ(shooter.ChildObjList->size(), 1u);
}

TEST_F(ShooterMonsterTest, ATearDownDuringTheWaitStopsTheShotAndMayRunTwice) {
    ShooterMonster& shooter = Gunner();
    Play(shooter, 2.04f);
    ASSERT_NEAR(TimeOf("attack"), 2.0f, kTol);
    shooter.TearDown();
    shooter.TearDown();
    PlayOn(0.3f);
    // The list itself has to outlive the tear-down, as it is dereferenced here.
    EXPECT_TRUE(shooter.ChildObjList->empty());
    m_engine->Destroy(shooter.GetGameObject());
    Frames(1);  // the destruction runs it once more
}

TEST_F(ShooterMonsterTest, AnEmptyTimesListLeavesItIdleAndSaysWhy) {
    // Another member stands in for "times" because the helper's text ends in a comma and needs one
    // after it.
    ShooterMonster& shooter = Gunner(R"("nextAnimatorName": "")");
    Play(shooter, 1.0f);
    EXPECT_TRUE(shooter.m_isEnd);
    EXPECT_TRUE(shooter.ChildObjList->empty());
    std::vector<std::string> own;
    for (const std::string& e : m_log.Errors())
        if (e.find("角色 2190") != std::string::npos) own.push_back(e);
    // Other objects may log errors too, so only those naming this role count. Exactly one after a
    // second of play means that it isn't repeated every frame.
    ASSERT_EQ(own.size(), 1u);
    EXPECT_NE(own[0].find("times"), std::string::npos) << own[0];
}

}  // namespace
}  // namespace game::test
