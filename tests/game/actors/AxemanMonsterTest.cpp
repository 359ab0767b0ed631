// The walking attacker: its schedule of named steps against what happens when, the walk that a
// line holds up and the late "attack" that follows, the strike that kills only a hero still in
// reach 0.12 s later, the facing by template name, throwing, and the sounds by name.

#include <gtest/gtest.h>

#include <cmath>

#include "WalkerFixture.h"
#include "actors/monsters/AxemanMonster.h"
#include "actors/monsters/Bullet.h"
#include "actors/monsters/ReachTelegraph.h"
#include "actors/monsters/ShooterMonster.h"
#include "engine/physics/Rigidbody2D.h"
#include "shell/EffectManager.h"

namespace game::test {
namespace {

// Slack in seconds for moments read off the timeline. Checks on the end of a three-step schedule
// allow three times as much, because each step can finish a little late and the delays add up.
constexpr float kTol = 0.03f;

// How it walks and reaches; `extra` holds further members, e.g. "bullteId".
struct Walk {
    // Both numbers are kept as text because they are pasted unchanged into the role's JSON, so
    // each must be a valid JSON number.
    const char* force;
    const char* attackDis;
    // Written without a leading comma: AxemanRole puts one in front when this isn't empty.
    std::string extra;
};
const Walk kWalk{"12.0", "1.0", ""};

// Builds the members of one role record, without the braces around them. Entry i of `names`, split
// at "|", and entry i of `times` describe the same step: "stand|run|attack" with "[1.0, 2.0, 1.0]"
// stands for 1 s, walks for up to 2 s, then attacks for 1 s. The two lists must therefore be
// equally long.
std::string AxemanRole(const std::string& resource, const std::string& names, const std::string& times,
                       const Walk& walk = kWalk) {
    return R"("resource": ")" + resource + R"(", "gongNeng": 2, "haveRigidbody2D": 4, "force": )" +
           walk.force + R"(, "upForce": 0.0, "attackDis": )" + walk.attackDis + R"(, "nextAnimatorName": ")" +
           names + R"(", "times": )" + times + (walk.extra.empty() ? "" : ", " + walk.extra);
}

class AxemanMonsterTest : public WalkerFixture {
protected:
    // The role goes in first, because spawning a monster looks its role up. The axeman starts at x
    // = 0, so heroX is also the signed distance it has to the hero at the start.
    AxemanMonster& Axeman(float heroX, const std::string& names, const std::string& times,
                          const Walk& walk = kWalk, const std::string& resource = "Prefabs/NPC/M_Axeman") {
        UseRoles(AxemanRole(resource, names, times, walk));
        StandHero(heroX);
        return Place<AxemanMonster>(0.0f);
    }
};

TEST_F(AxemanMonsterTest, WalksTowardsTheHeroAndStrikesAssoonAsItIsInReach) {
    // The hero is 2.2 away and the reach is 1.0, so about 1.2 has to be walked before a strike is
    // possible; the walk begins at 1 s and may last 2 s.
    AxemanMonster& axeman = Axeman(-2.2f, "stand|run|attack", "[1.0, 2.0, 1.0]");
    EXPECT_EQ(StateOf(axeman), "stand") << "step 0's state plays at set-up";
    EXPECT_FALSE(axeman.Rig2D->IsSimulated());
    ASSERT_EQ(axeman.m_stepDic->size(), 3u);
    // The role has no "moveXPositions", so the walk step holds the marker for "no target" and is
    // limited by its time instead of by a place.
    EXPECT_EQ(axeman.m_stepDic->at(1).moveX, AxemanMonster::kNoTarget);
    float reachAtStrike = 0.0f;
    Play(axeman, 3.0f, [&](float) {
        // Zero means "not sampled yet", so only the first frame that shows the strike is measured
        // and later movement can't overwrite it.
        if (Strikes() == 1 && reachAtStrike == 0.0f)
            reachAtStrike =
                std::abs(G().CurHero->GetTransform().GetPosition().x - axeman.GetTransform().GetPosition().x);
    });
    // The schedule closes before the blow is recorded: "end" precedes "strike", and the hero's
    // death trails the strike by the 0.12 s delay.
    ASSERT_EQ(Names(), (std::vector<std::string>{"run", "attack", "end", "strike", "death"}))
        << ::testing::PrintToString(m_timeline);
    EXPECT_NEAR(TimeOf("run"), 1.0f, kTol);
    EXPECT_GT(TimeOf("attack"), 1.5f) << "it had to walk there";
    EXPECT_LT(reachAtStrike, 1.0f);
    EXPECT_GT(reachAtStrike, 0.9f) << "at once, not after walking on";
    EXPECT_NEAR(TimeOf("death") - TimeOf("strike"), 0.12f, kTol);
    EXPECT_EQ(axeman.GetTransform().GetLocalScale().x, 1.0f) << "a short schedule keeps its facing";
    EXPECT_NEAR(Yaw(axeman), 0.0f, 1e-3f);
    const glm::vec3 hero = G().CurHero->GetTransform().GetPosition();
    const auto blood = EffectsAt("Prefabs/Particles/blood");
    ASSERT_EQ(blood.size(), 1u);
    EXPECT_LT(glm::length(blood[0] - glm::vec3(hero.x, hero.y + 0.15f, 0.0f)), 0.02f);
}

// The reach on the ground: shown only while it walks, from its middle towards the hero for
// exactly its strike distance, and gone once it strikes; the strike keeps its moment.
TEST_F(AxemanMonsterTest, ItsReachShowsWhileItWalksAndReadsAsItsStrikeDistance) {
    AxemanMonster& axeman = Axeman(-2.2f, "stand|run|attack", "[1.0, 2.0, 1.0]");
    auto* reach = axeman.GetGameObject().GetComponent<ReachTelegraph>();
    ASSERT_NE(reach, nullptr);
    bool shownStanding = false, shownWalking = false;
    float lengthShown = 0.0f;
    Play(axeman, 3.0f, [&](float t) {
        // Stops 0.05 s short of the change to the walk at 1.0 s, so a frame on the boundary can't
        // count as standing.
        if (t < 0.95f) shownStanding |= reach->IsShown();
        if (StateOf(axeman) == "run" && reach->IsShown()) {
            shownWalking = true;
            lengthShown = reach->From() - reach->To();  // towards the hero on the left
        }
    });
    EXPECT_FALSE(shownStanding);
    EXPECT_TRUE(shownWalking);
    EXPECT_NEAR(lengthShown, axeman.roleConfig->AttackDis(), 1e-4f);
    EXPECT_FALSE(reach->IsShown()) << "gone after the strike";
    ASSERT_EQ(Names(), (std::vector<std::string>{"run", "attack", "end", "strike", "death"}));
}

TEST_F(AxemanMonsterTest, AHeroOutOfReachAllAlongSeesTheWalkStopAndNothingElse) {
    AxemanMonster& axeman = Axeman(2.3f, "stand|run|attack", "[1.0, 2.0, 1.0]", {"5.0", "1.0", ""});
    float xAtAttack = 0.0f;
    Play(axeman, 6.0f, [&](float t) {
        // Picks the frame at 3.1 s, just after the walk's time is up at 1.0 + 2.0 = 3.0 s. If no
        // frame matched, the value would stay 0 and the check that it walked right would fail.
        if (std::abs(t - 3.1f) < 0.005f) xAtAttack = axeman.GetTransform().GetPosition().x;
    });
    // The third step is named "attack", yet no "attack" shows up: a step reached on time with the
    // hero out of reach plays nothing and only uses up its time.
    EXPECT_EQ(Names(), (std::vector<std::string>{"run", "end"})) << ::testing::PrintToString(m_timeline);
    // Each step ends in the physics step that completes its time: up to a step late each.
    EXPECT_NEAR(TimeOf("end"), 4.0f, 3 * kTol) << "the schedule ends with no projectile";
    EXPECT_GT(xAtAttack, 0.2f) << "it walked right";
    EXPECT_LT(axeman.GetTransform().GetPosition().x - xAtAttack, 0.2f) << "it stopped pushing at 3 s";
    EXPECT_TRUE(m_deaths.seen.empty());
}

// The strike kills only a hero still in reach, by an axeman still alive, 0.12 s later.
TEST_F(AxemanMonsterTest, TheStrikeLandsOnlyOnAHeroStillInReach) {
    struct Case {
        const char* name;
        bool heroSteps;
        bool axemanDies;
        size_t deaths;
    };
    for (const Case c : {Case{"stays", false, false, 1u}, Case{"steps away", true, false, 0u},
                         Case{"axeman dies", false, true, 0u}}) {
        SCOPED_TRACE(c.name);
        // One fixture serves all three rounds, so the records are emptied; an old strike or death
        // would otherwise be counted in the next round.
        m_timeline.clear();
        m_deaths.seen.clear();
        UseRoles(AxemanRole("Prefabs/NPC/npc2_Ax", "stand|attack", "[0.5, 1.0]"));
        // Hero and axeman hang at the same height, 0.6 apart and inside the reach of 1.0. With
        // gravity off for both, that distance changes only when the case moves the hero.
        engine::GameObject* heroObj = Spawn("Prefabs/NPC/hero", {0.6f, 5.0f, 0.0f});
        Hero& hero = heroObj->AddComponent<Hero>();
        G().CurHero = &hero;
        Frames(1);
        hero.HeroRigidbody2D->SetGravityScale(0.0f);
        AxemanMonster& axeman = SpawnMonster<AxemanMonster>(kWalkerRole, {0.0f, 5.0f, 0.0f});
        axeman.GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
        Frames(1);
        SetState(Globals::GameType::GameIng);
        // Stops at the first frame with a strike, so the waits below are counted from the blow.
        // The limit of 50 frames turns a missing strike into a failed check instead of an endless
        // loop.
        for (int i = 0; i < 50 && Strikes() == 0; ++i) Frames(1);
        ASSERT_EQ(Strikes(), 1) << "a near \"attack\" step strikes";
        // At x = 2.0 the hero is beyond the reach of 1.0 before the delay has run out.
        if (c.heroSteps) hero.GetTransform().SetPosition({2.0f, 5.0f, 0.0f});
        if (c.axemanDies) axeman.IsDie = true;
        Run(0.1f);
        EXPECT_TRUE(m_deaths.seen.empty()) << "not before 0.12 s";
        // 0.1 + 0.04 = 0.14 s after the strike, so the two checks lie on either side of the 0.12 s
        // delay.
        Run(0.04f);
        EXPECT_EQ(m_deaths.seen.size(), c.deaths);
        // The same line comes last in all three cases, so it tells of the strike and not of a
        // kill.
        EXPECT_EQ(m_log.Infos().back(), "攻击了22！！！");
        m_engine->Destroy(*heroObj);
        m_engine->Destroy(axeman.GetGameObject());
        Frames(1);
        m_log.Clear();
    }
}

TEST_F(AxemanMonsterTest, AWalkALineHoldsUpNeverEndsAndTheLateAttackStrikesOutOfReach) {
    // The target x = 1.5 lies 0.8 from the hero at 2.3, outside the reach of 0.5, so arriving
    // there can't bring on an ordinary strike. A walk with a target ends on arrival, not when its
    // 1.0 s is over.
    AxemanMonster& axeman =
        Axeman(2.3f, "stand|run|attack", "[0.5, 1.0, 1.0]", {"12.0", "0.5", R"("moveXPositions": [1.5])"});
    // The list has a single entry and it lands on step 1: targets are handed to the walk, not to
    // the step with the same index.
    ASSERT_EQ(axeman.m_stepDic->at(1).moveX, 1.5f);
    // The line's left face is at 0.6 - 0.05 = 0.55, between the axeman's start at 0 and its target
    // at 1.5.
    engine::GameObject& line = Box("Line", 0, {0.6f, -0.9f}, {0.1f, 0.8f});
    Play(axeman, 6.0f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"run"})) << ::testing::PrintToString(m_timeline);
    EXPECT_EQ(axeman.m_step, 1) << "the walk goes on";
    EXPECT_GT(axeman.m_runTime, 5.0f);
    EXPECT_LT(axeman.GetTransform().GetPosition().x, 0.6f) << "held by the line";
    EXPECT_GT(axeman.GetTransform().GetPosition().x, 0.3f) << "pushing against it";

    line.SetActive(false);
    PlayOn(3.0f);
    // Having arrived after its time, the walker strikes without asking for reach, unlike an
    // "attack" step that comes on time. Reach is still tested when the blow lands, so nobody dies.
    EXPECT_EQ(Names(), (std::vector<std::string>{"run", "attack", "end", "strike"}))
        << ::testing::PrintToString(m_timeline);
    EXPECT_EQ(axeman.m_step, 2) << "the walk ended at its target";
    EXPECT_GT(std::abs(G().CurHero->GetTransform().GetPosition().x - axeman.GetTransform().GetPosition().x),
              0.5f)
        << "out of reach, and struck all the same";
    EXPECT_TRUE(m_deaths.seen.empty()) << "the blow finds no one";
}

TEST_F(AxemanMonsterTest, AWalkerThatThrowsThrowsAtTheEndAndAtALateAttack) {
    // On time: the schedule's end throws.
    AxemanMonster& thrower = Axeman(2.3f, "stand|run|stand", "[0.5, 0.5, 0.5]",
                                    {"12.0", "0.5", R"("bullteId": 3101)"}, "Prefabs/NPC/M_Boomerang");
    // Three steps of 0.5 s end at 1.5 s and the projectile leaves 0.1 s after the throw begins, so
    // play stops just after the shot, with the boomerang still in flight.
    Play(thrower, 1.62f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"run", "stand", "attack", "end", "shot"}))
        << ::testing::PrintToString(m_timeline);
    EXPECT_NEAR(TimeOf("end"), 1.5f, 3 * kTol);
    EXPECT_NEAR(TimeOf("shot") - TimeOf("attack"), 0.1f, kTol);
    engine::GameObject* boomerang = thrower.ChildObjList->front().Get();
    ASSERT_NE(boomerang, nullptr);
    EXPECT_EQ(boomerang->GetComponent<Bullet>()->BulletType, BulletType::Boomerang);
    EXPECT_EQ(SoundsPlaying(), (std::vector<std::string>{"boomerang"}));
}

TEST_F(AxemanMonsterTest, ALateAttackThrowsOnceAndTheEndThrowsAgain) {
    // The same hold-up as for the axeman, but with "bullteId" the late attack throws instead of
    // striking.
    AxemanMonster& thrower =
        Axeman(2.3f, "stand|run|attack", "[0.5, 0.5, 1.0]",
               {"12.0", "0.5", R"("bullteId": 3101, "moveXPositions": [1.5])"}, "Prefabs/NPC/M_Boomerang");
    engine::GameObject& line = Box("Line", 0, {0.6f, -0.9f}, {0.1f, 0.8f});
    Play(thrower, 3.0f);
    ASSERT_EQ(Names(), (std::vector<std::string>{"run"})) << "held by the line";
    line.SetActive(false);
    // The hero floats high on the right, so the throws pass under it and fly on.
    G().CurHero->HeroRigidbody2D->SetGravityScale(0.0f);
    G().CurHero->GetTransform().SetPosition({2.3f, 1.5f, 0.0f});
    m_timeline.clear();
    float lateShot = 0.0f;
    Play(thrower, 3.0f, [&](float t) {
        // The timeline will hold two shots, so the first is timed here, by the frame in which the
        // thrower first owns one projectile.
        if (thrower.ChildObjList->size() == 1 && lateShot == 0.0f) lateShot = t;
    });
    // "attack" appears once for two throws: the second begins while that state is already playing.
    EXPECT_EQ(Names(), (std::vector<std::string>{"attack", "shot", "end", "shot"}))
        << ::testing::PrintToString(m_timeline);
    // The shot leaves 0.1 s into an attack step of 1.0 s, which leaves 0.9 s until the end.
    EXPECT_NEAR(TimeOf("end") - lateShot, 1.0f - 0.1f, kTol)
        << "the attack step runs its time, then the end throws";
    EXPECT_TRUE(m_deaths.seen.empty() || TimeOf("death") > TimeOf("shot"));
}

TEST_F(AxemanMonsterTest, AWalkerThatThrowsStillStrikesWhenItWalksIntoReach) {
    // No step is named "attack" here, so the one on the timeline comes from the walk itself
    // getting within 1.0 of the hero.
    AxemanMonster& thrower = Axeman(-2.0f, "stand|run|stand", "[0.2, 3.0, 0.5]",
                                    {"12.0", "1.0", R"("bullteId": 3101)"}, "Prefabs/NPC/M_Boomerang");
    Play(thrower, 2.5f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"run", "attack", "end", "strike", "death"}))
        << ::testing::PrintToString(m_timeline);
    EXPECT_TRUE(thrower.ChildObjList->empty()) << "a strike, not a throw";
}

// Facing is checked as two separate values, the sign of the x scale (a mirror image) and the yaw,
// because templates turn by one, the other or both.
struct FacingRow {
    const char* name;
    const char* resource;
    float walkTime;  // step 1's time: its sign is the direction
    float heroX;
    float walkScale;
    float walkYaw;
    float standScale;
};

// GoogleTest finds this by argument type and prints the row's name in messages instead of its raw
// bytes.
void PrintTo(const FacingRow& row, std::ostream* os) {
    *os << row.name;
}

// In every row standScale has the sign of heroX, while walkScale and walkYaw follow the template
// and the sign of walkTime. The left-walking rows put the hero on the right, so a walk that
// followed the hero would fail them.
const FacingRow kFacingRows[] = {
    {"AxemanLeft", "Prefabs/NPC/M_Axeman", -1.5f, 2.0f, 1.0f, 0.0f, 1.0f},
    {"AxemanRight", "Prefabs/NPC/M_Axeman", 1.5f, -2.0f, 1.0f, 180.0f, -1.0f},
    {"MaskedAxemanRight", "Prefabs/NPC/npc2_Ax", 1.5f, 2.0f, 1.0f, 180.0f, 1.0f},
    {"ZombieLeft", "Prefabs/NPC/jiangshi_wait", -1.5f, 2.0f, -1.0f, 85.0f, 1.0f},
    {"ZombieRight", "Prefabs/NPC/jiangshi_wait", 1.5f, -2.0f, -1.0f, -85.0f, -1.0f},
    {"ThrowerLeft", "Prefabs/NPC/M_Boomerang", -1.5f, 2.0f, 1.0f, 180.0f, 1.0f},
    {"ThrowerRight", "Prefabs/NPC/M_Boomerang", 1.5f, 2.0f, 1.0f, 0.0f, 1.0f},
    {"WolfLeft", "Prefabs/NPC/M_Wolf", -1.5f, 2.0f, 1.0f, 0.0f, 1.0f},
    {"WolfRight", "Prefabs/NPC/M_Wolf", 1.5f, -2.0f, -1.0f, 0.0f, -1.0f},
};

class FourStepFacing : public WalkerFixture, public ::testing::WithParamInterface<FacingRow> {};

// With four steps the walk keeps the direction its time's sign gives, whatever side the hero is
// on, turned by the table of template names; the stand after it faces the hero.
TEST_P(FourStepFacing, WalksItsFixedWayTurnedByNameThenFacesTheHero) {
    const FacingRow& row = GetParam();
    const std::string times = "[1.0, " + std::to_string(row.walkTime) + ", 1.0, 1.0]";
    // The reach of 0.5 is short so that rows walking towards the hero, 2.0 away, don't turn into a
    // strike.
    UseRoles(AxemanRole(row.resource, "stand|run|stand|attack", times, {"8.0", "0.5", ""}));
    StandHero(row.heroX);
    auto& walker = Place<AxemanMonster>(0.0f);
    float walkScale = 0.0f, walkYaw = 0.0f;
    // The walk runs from 1.0 to 2.5 s and the second stand to 3.5 s: 2.0 s samples the middle of
    // the walk, and stopping at 3.2 s leaves the walker standing before its attack.
    Play(walker, 3.2f, [&](float t) {
        if (std::abs(t - 2.0f) < 0.005f) {
            walkScale = walker.GetTransform().GetLocalScale().x;
            walkYaw = Yaw(walker);
        }
    });
    // The product is positive only if the walker moved the way its time's sign points: x = -0.4
    // with -1.5 gives 0.6.
    EXPECT_GT(walker.GetTransform().GetPosition().x * row.walkTime, 0.3f) << "walked its own way";
    EXPECT_EQ(walkScale, row.walkScale);
    EXPECT_NEAR(walkYaw, row.walkYaw, 0.01f);
    EXPECT_EQ(StateOf(walker), "stand");
    EXPECT_EQ(walker.GetTransform().GetLocalScale().x, row.standScale) << "faces the hero";
    EXPECT_NEAR(walker.Rig2D->GetVelocity().x, 0.0f, 0.05f) << "stopped";
}

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Names, FourStepFacing, ::testing::ValuesIn(kFacingRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AxemanMonsterTest, AShortScheduleTurnsOnlyTheZombie) {
    AxemanMonster& zombie =
        Axeman(2.0f, "wait|run|attack", "[0.5, 1.0, 1.0]", kWalk, "Prefabs/NPC/jiangshi_wait");
    EXPECT_EQ(StateOf(zombie), "wait");
    // At 1.0 s the zombie is half a second into its walk; scale and yaw match the ZombieRight row
    // of the four-step table.
    Play(zombie, 1.0f);
    EXPECT_EQ(zombie.GetTransform().GetLocalScale().x, -1.0f);
    EXPECT_NEAR(Yaw(zombie), -85.0f, 0.01f) << "the hero is to its right";
}

TEST_F(AxemanMonsterTest, WolvesHowlAndCarsRevAtSetUp) {
    struct Case {
        const char* resource;
        const char* rename;  // "" keeps the template's name
        std::vector<std::string> sounds;
    };
    // The renamed car shows that the object's name decides, not its template, and that "Wolf" wins
    // over "Car" when a name holds both.
    for (const Case& c :
         {Case{"Prefabs/NPC/M_Wolf", "", {"wolf"}}, Case{"Prefabs/NPC/M_Car", "", {"gas"}},
          Case{"Prefabs/NPC/M_Car", "WolfCar(Clone)", {"wolf"}}, Case{"Prefabs/NPC/M_Axeman", "", {}}}) {
        SCOPED_TRACE(c.resource + std::string(" ") + c.rename);
        UseRoles(AxemanRole(c.resource, "stand|run|attack", "[1.0, 1.0, 1.0]"));
        AxemanMonster& m = SpawnMonster<AxemanMonster>(kWalkerRole);
        // The name has to change before the first frame, in which set-up picks the sound.
        if (*c.rename) m.GetGameObject().SetName(c.rename);
        Frames(1);
        EXPECT_EQ(SoundsPlaying(), c.sounds);
        m_engine->Destroy(m.GetGameObject());
        Run(3.0f);  // the clip ends
    }
}

TEST_F(AxemanMonsterTest, AShotKillsAWalkerWhichThenStopsForGood) {
    // A weak push and a walk of up to 5 s keep the walker on its way, short of the hero, when the
    // shot arrives.
    UseRoles(AxemanRole("Prefabs/NPC/M_Axeman", "stand|run|attack", "[0.2, 5.0, 1.0]", {"4.5", "1.0", ""}),
             R"("resource": "Prefabs/NPC/M_Shooter", "gongNeng": 1, "haveRigidbody2D": 4, "bullteId": 3100,
                "times": [0.5])");
    StandHero(2.2f);
    auto& walker = Place<AxemanMonster>(0.0f);
    // The gunner stands behind the walker with the hero on the far side, so the shot meets the
    // walker first.
    auto& gunner = SpawnMonster<ShooterMonster>(kOtherRole, {-1.8f, -1.1f, 0.0f});
    Frames(1);
    Play(walker, 2.0f);
    EXPECT_TRUE(walker.IsDie);
    EXPECT_EQ(StateOf(walker), "die");
    EXPECT_EQ(EffectsAt("Prefabs/Particles/blood").size(), 1u);
    // Taken after the death, so the extra second of play shows whether anything still pushes the
    // body; 0.05 leaves room for it to settle.
    const float x = walker.GetTransform().GetPosition().x;
    PlayOn(1.0f);
    EXPECT_NEAR(walker.GetTransform().GetPosition().x, x, 0.05f) << "no more walking";
    EXPECT_EQ(Strikes(), 0);
    EXPECT_TRUE(m_deaths.seen.empty());
    EXPECT_TRUE(gunner.ChildObjList->empty()) << "the shot is used up: back in its pool";
}

}  // namespace
}  // namespace game::test
