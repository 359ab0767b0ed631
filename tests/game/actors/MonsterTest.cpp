// The monster base: the step schedule, the teaching figure, the cannon, the body made when play
// begins, the pool of child objects and tear-downs that may run twice.

#include <gtest/gtest.h>

#include "ActorFixture.h"
#include "actors/monsters/AimTelegraph.h"
#include "actors/monsters/AxemanMonster.h"
#include "actors/monsters/Bullet.h"
#include "actors/monsters/ChildMonsterPools.h"
#include "actors/monsters/FlyMonster.h"
#include "actors/monsters/FollowEffectMonster.h"
#include "actors/monsters/QiQiuMonster.h"
#include "actors/monsters/ShooterMonster.h"
#include "actors/monsters/SpringMonster.h"
#include "actors/monsters/WallForceMonster.h"
#include "actors/monsters/WindMonster.h"
#include "actors/monsters/YunMonster.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"

namespace game::test {
namespace {

// Spawns monsters from test roles, moves the game between its states and checks what the monster
// base does with its clocks, body, animation, shells and listeners. Every test starts in
// GameReday, so a monster can be set up and inspected before GameIng starts its schedule. Times
// are tested by running to just before and just after the expected moment. The last two tests
// leave the schedule for the shared pool of child objects and for tear-downs that run more than
// once.
class MonsterTest : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        SetState(Globals::GameType::GameReday);
    }
    // Reads the animator without a check, so it suits only roles whose template has one.
    static std::string StateOf(const Monster& m) { return m.m_teachAnimator->GetCurrentStateName(); }
    // Shells are parented to the cannon that fired them, so they are found among its children; the
    // Bullet component tells them from the template's other children. The pointers hold only while
    // the shells live.
    std::vector<engine::GameObject*> Shells(const Monster& cannon) const {
        std::vector<engine::GameObject*> out;
        for (engine::Transform* child : cannon.GetTransform().GetChildren())
            if (child->GetGameObject().GetComponent<Bullet>()) out.push_back(&child->GetGameObject());
        return out;
    }
};

// The two steps last 1 s and 2 s. The readings fall at 0.98, 1.02, 2.92, 3.12 and 5.12 s of play.
// m_step counts finished steps, so it goes 0, 1, 2 and then stays at the size of the schedule.
TEST_F(MonsterTest, EachStepLastsItsOwnTimeAndTheLastOneKeepsPlaying) {
    Monster& m = SpawnMonster(2010);
    Frames(1);
    ASSERT_TRUE(m.m_stepDic);
    ASSERT_EQ(m.m_stepDic->size(), 2u);
    SetState(Globals::GameType::GameIng);
    Run(0.98f);
    EXPECT_EQ(StateOf(m), "a");
    Run(0.04f);
    EXPECT_EQ(StateOf(m), "b") << "the second name plays 1 s into play";
    EXPECT_EQ(m.m_step, 1);
    Run(1.9f);
    EXPECT_EQ(m.m_step, 1);
    Run(0.2f);
    EXPECT_EQ(m.m_step, 2) << "finished at 3 s";
    Run(2.0f);
    EXPECT_EQ(m.m_step, 2);
    EXPECT_EQ(StateOf(m), "b");
}

// The end of a step plays the next name, and here there is none: the count goes to 1 while the
// animator stays in its first state.
TEST_F(MonsterTest, AOneStepScheduleFinishesWithoutPlayingAnything) {
    Monster& m = SpawnMonster(2011);
    SetState(Globals::GameType::GameIng);
    Run(0.6f);
    EXPECT_EQ(m.m_step, 1);
    EXPECT_EQ(StateOf(m), "a");
}

TEST_F(MonsterTest, TheClocksStandStillOutsidePlay) {
    Monster& m = SpawnMonster(2010);
    SetState(Globals::GameType::GameIng);
    Run(0.5f);
    SetState(Globals::GameType::GameOver);
    // Taken after the change of state, so the exact comparison below covers nothing but time
    // outside play.
    const float t = m.m_runTime;
    Run(2.0f);
    EXPECT_EQ(m.m_runTime, t);
    EXPECT_EQ(m.m_step, 0);
    SetState(Globals::GameType::GameIng);
    // 0.5 + 0.52 s of play pass the 1 s step. A clock set back to zero by the pause would still be
    // at 0.52 s and leave m_step at 0.
    Run(0.52f);
    EXPECT_EQ(m.m_step, 1) << "the step resumes with play";
}

TEST_F(MonsterTest, TheBodyIsMadeWhenPlayBeginsWithTheRolesMassRule) {
    // One role for each outcome: a set mass, a kinematic body that ignores the mass rule,
    // automatic mass, and no body at all.
    Monster& heavy = SpawnMonster(2020);
    Monster& driven = SpawnMonster(2021);
    Monster& automatic = SpawnMonster(2001);
    Monster& none = SpawnMonster(5001);
    // Several frames before play show that the body waits for the state, not merely for the first
    // update.
    Frames(3);
    EXPECT_EQ(heavy.GetComponent<engine::Rigidbody2D>(), nullptr);
    SetState(Globals::GameType::GameIng);
    Frames(1);
    ASSERT_TRUE(heavy.Rig2D);
    EXPECT_EQ(heavy.Rig2D->GetBodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(heavy.Rig2D->GetMass(), 5.0f);
    ASSERT_TRUE(driven.Rig2D);
    EXPECT_TRUE(driven.Rig2D->IsKinematic());
    EXPECT_FLOAT_EQ(driven.Rig2D->GetMass(), 1.0f) << "a kinematic body keeps its mass";
    ASSERT_TRUE(automatic.Rig2D);
    EXPECT_TRUE(automatic.Rig2D->GetUseAutoMass());
    EXPECT_FALSE(none.Rig2D);
    EXPECT_EQ(none.GetComponent<engine::Rigidbody2D>(), nullptr);
}

TEST_F(MonsterTest, ATeachingFigureIsKnownByTheFirstDigitOfItsRole) {
    Monster& teacher = SpawnMonster(4001);
    // 1401 has a 4 in it, but not in front, so a search for the digit anywhere in the number would
    // wrongly match.
    Monster& other = SpawnMonster(1401);
    Frames(1);
    EXPECT_TRUE(teacher.IsTeachingFigure());
    EXPECT_FALSE(other.IsTeachingFigure());
    EXPECT_TRUE(other.GetTransform().GetChild(0).GetGameObject().ActiveSelf());
}

TEST_F(MonsterTest, TheTeachingFigureRunsWithItsHintUntilDrawingBegins) {
    Monster& teacher = SpawnMonster(4001);
    engine::GameObject& hint = teacher.GetTransform().GetChild(0).GetGameObject();
    SetState(Globals::GameType::Stop);
    Frames(1);
    EXPECT_FALSE(hint.ActiveSelf()) << "hidden after the set-up";
    SetState(Globals::GameType::GameReday);
    Frames(1);
    EXPECT_TRUE(hint.ActiveSelf());
    EXPECT_EQ(StateOf(teacher), "run");
    // Dispatch calls its listeners before it returns, so the results are checked without running a
    // frame.
    MsgMng::Dispatch(MsgTypeEnum::GameBeginDrawLineEvent, {});
    EXPECT_FALSE(hint.ActiveSelf());
    EXPECT_FALSE(teacher.GetGameObject().ActiveSelf());
    EXPECT_EQ(StateOf(teacher), "stand");
    EXPECT_TRUE(teacher.m_isPlayGuoLe);
    // The figure is switched on again by hand, because only then would a second reaction to the
    // message be visible as it hides once more. The m_isPlayGuoLe flag set by the first message
    // marks the figure as done.
    teacher.GetGameObject().SetActive(true);
    MsgMng::Dispatch(MsgTypeEnum::GameBeginDrawLineEvent, {});
    EXPECT_TRUE(teacher.GetGameObject().ActiveSelf()) << "a second message changes nothing";
}

TEST_F(MonsterTest, TheCannonFiresOnceAfterItsDelay) {
    Box("ground", 13, {0.0f, -1.05f}, {4.4f, 0.4f});
    SpawnHero({1.0f, -0.6f, 0.0f});
    Monster& cannon = SpawnMonster(2003, {-1.0f, 0.0f, 0.0f});
    Frames(1);
    SetState(Globals::GameType::GameIng);
    // The delay is 2.5 s: there is no shell at 2.48 s and exactly one at 2.52 s.
    Run(2.48f);
    EXPECT_TRUE(Shells(cannon).empty());
    Run(0.04f);
    auto shells = Shells(cannon);
    ASSERT_EQ(shells.size(), 1u);
    engine::GameObject& shell = *shells[0];
    EXPECT_EQ(shell.GetName(), "bullet");
    EXPECT_TRUE(shell.CompareTag("bullet"));
    auto* bullet = shell.GetComponent<Bullet>();
    EXPECT_EQ(bullet->BulletType, BulletType::PaoDan);
    EXPECT_EQ(bullet->BulletRoleConfig->Id(), 3001);
    EXPECT_EQ(bullet->ForceX, 0.0f);
    EXPECT_TRUE(m_log.Contains("水壶大炮向右"));
    EXPECT_TRUE(m_log.Contains("发射了炮弹"));
    EXPECT_EQ(EffectsAt("Prefabs/Particles/qianghuo").size(), 1u) << "muzzle flash at shootPos";
    Frames(1);  // the push acts in the next physics step
    EXPECT_GT(shell.GetComponent<engine::Rigidbody2D>()->GetVelocity().x, 0.0f) << "towards the hero";
    // Long enough for a second shot if the 2.5 s delay were to repeat.
    Run(5.0f);
    EXPECT_EQ(Shells(cannon).size(), 1u) << "each cannon fires exactly once";
}

TEST_F(MonsterTest, TheCannonAimsForMoreThanFourTenthsOfASecondAndFiresOnTime) {
    Box("ground", 13, {0.0f, -1.05f}, {4.4f, 0.4f});
    SpawnHero({1.0f, -0.6f, 0.0f});
    Monster& cannon = SpawnMonster(2003, {-1.0f, 0.0f, 0.0f});
    Frames(1);
    auto* aim = cannon.GetGameObject().GetComponent<AimTelegraph>();
    ASSERT_NE(aim, nullptr);
    SetState(Globals::GameType::GameIng);
    // The readings fall at 1.8, 2.0, 2.52 and 2.82 s of play with the shot at 2.5 s. Aiming
    // therefore begins between the first two, at least half a second ahead, and ends within 0.32 s
    // after the shot.
    Run(1.8f);
    EXPECT_FALSE(aim->IsAiming()) << "too early to aim";
    Run(0.2f);
    EXPECT_TRUE(aim->IsAiming()) << "half a second before the shot and more";
    EXPECT_TRUE(Shells(cannon).empty());
    Run(0.52f);
    EXPECT_EQ(Shells(cannon).size(), 1u) << "the shot keeps its time";
    EXPECT_TRUE(aim->IsAiming()) << "the sight stays until the shell is away";
    EXPECT_GE(aim->AimedFor(), 0.5f);
    Run(0.3f);
    EXPECT_FALSE(aim->IsAiming());
}

TEST_F(MonsterTest, TheCannonFiresLeftWhenTheHeroIsNotToItsRight) {
    // The hero has the same x as the cannon, the edge of the rule: only a hero strictly to the
    // right draws a shot to the right, and a tie goes left.
    SpawnHero({-1.0f, -0.6f, 0.0f});
    Monster& cannon = SpawnMonster(2004, {-1.0f, 0.0f, 0.0f});
    SetState(Globals::GameType::GameIng);
    Run(0.2f);
    ASSERT_EQ(Shells(cannon).size(), 1u);
    EXPECT_TRUE(m_log.Contains("水壶大炮向左"));
    EXPECT_LT(Shells(cannon)[0]->GetComponent<engine::Rigidbody2D>()->GetVelocity().x, 0.0f);
}

TEST_F(MonsterTest, ThePoolHandsBackTheLastObjectFirstActiveAgain) {
    auto tmpl = m_engine->GetSystem<engine::TemplateLibrary>()->Get("Prefabs/T/empty");
    ChildMonsterPools& pools = ChildMonsterPools::Instance();
    engine::GameObject* fresh = pools.GetPools("2005", *m_engine, *tmpl);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetName(), "empty(Clone)");
    // Only SetPools records an object; one made because the pool was empty is unknown to it until
    // it is handed back.
    EXPECT_EQ(pools.Count("2005"), 0u) << "a fresh instance is not recorded";
    std::vector<engine::GameObject*> objs;
    for (int i = 0; i < 3; ++i) {
        objs.push_back(&m_engine->CreateGameObject("2005"));
        pools.SetPools("2005", *objs.back());
        EXPECT_FALSE(objs.back()->ActiveSelf());
    }
    // Objects 0, 1 and 2 went in, so 2, 1 and 0 come out. Handing one in switched it off, so each
    // must also come back active.
    for (int i = 2; i >= 0; --i) {
        engine::GameObject* got = pools.GetPools("2005", *m_engine, *tmpl);
        EXPECT_EQ(got, objs[static_cast<size_t>(i)]);
        EXPECT_TRUE(got->ActiveSelf());
    }
    // The pool is empty again, so this call makes a new object; getting objs[0] here would mean it
    // had been handed out twice.
    EXPECT_NE(pools.GetPools("2005", *m_engine, *tmpl), objs[0]);
}

TEST_F(MonsterTest, EveryKindsTearDownMayRunTwice) {
    // The next lines give the monsters something to release: a listener under the spring's id and
    // two running effects. The effects would last 10 s, so if they are gone after a frame, the
    // tear-down ended them.
    SpringMonster& spring = SpawnMonster<SpringMonster>(2109);
    spring.Id = 7;
    MsgMng::AddListener(7, MsgTypeEnum::SpringPlayAnimatorEvent,
                        MsgHandler::FromCallable([](Msg&) {}, nullptr));
    YunMonster& cloud = SpawnMonster<YunMonster>(2103);
    cloud.m_effeId =
        G().EffectMng()->AddEffect(glm::vec3(0.0f), "Prefabs/Particles/blood", 10.0f, glm::quat(1, 0, 0, 0));
    FollowEffectMonster& lead = SpawnMonster<FollowEffectMonster>(2112);
    lead.m_leadId =
        G().EffectMng()->AddEffect(glm::vec3(0.0f), "Prefabs/Particles/ds", 10.0f, glm::quat(1, 0, 0, 0));
    Monster& teacher = SpawnMonster(4001);
    Frames(1);
    // Counted after a frame, once the teaching figure has had its set-up, so its listener is
    // included.
    const size_t drawListeners = MsgMng::Instance()->ListenerCount(MsgMng::GlobalId, 256);
    std::vector<Monster*> all = {&SpawnMonster<ShooterMonster>(2100),
                                 &SpawnMonster<AxemanMonster>(2101),
                                 &cloud,
                                 &SpawnMonster<WindMonster>(2107),
                                 &SpawnMonster<FlyMonster>(2108),
                                 &spring,
                                 &SpawnMonster<QiQiuMonster>(2110),
                                 &SpawnMonster<WallForceMonster>(2111),
                                 &lead,
                                 &teacher};
    for (Monster* m : all) {
        // The first call releases what the monster holds and sets its effect id to 0; the second
        // must then find nothing left to do.
        m->TearDown();
        m->TearDown();
    }
    EXPECT_FALSE(MsgMng::Instance()->HasPair(7, 768)) << "the spring left the bus";
    EXPECT_EQ(cloud.m_effeId, 0);
    EXPECT_EQ(lead.m_leadId, 0);
    // Exactly one fewer: the teaching figure leaves once, and its second tear-down must not take
    // another listener along.
    EXPECT_EQ(MsgMng::Instance()->ListenerCount(MsgMng::GlobalId, 256), drawListeners - 1);
    Frames(1);
    EXPECT_EQ(G().EffectMng()->LiveCount(), 0u) << "their effects ended";
    // Destruction is carried out in the frame that follows, so the pointers in the list stay valid
    // throughout this loop.
    for (Monster* m : all) m_engine->Destroy(m->GetGameObject());
    Frames(1);  // and the destruction runs them once more
}

}  // namespace
}  // namespace game::test
