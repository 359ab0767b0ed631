// The rain cloud and the sprayer through their real templates: releases over the cloud's time,
// its drift, the pool that takes the drops back and hands them out again, and the rain death
// that a drop's role chooses.

#include <gtest/gtest.h>

#include <set>

#include "HazardFixture.h"
#include "actors/monsters/YunMonster.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "support/AllocationCount.h"

namespace game::test {
namespace {

// Shared helpers for clouds and sprayers. A cloud's releases are counted through its child list,
// while the drops that wait or have been given back are counted in the pool singleton under the
// drop's role name, here "3201".
class YunMonsterTest : public HazardFixture {
protected:
    // A cloud that has no list yet counts as having released nothing.
    size_t Drops(const YunMonster& cloud) const {
        return cloud.ChildObjList ? cloud.ChildObjList->size() : 0;
    }
    // What the level reset does with a cloud's drops.
    static void ReturnDrops(YunMonster& cloud) {
        // Each drop is filed under its own name, the key that Count reads. The cloud's list is not
        // emptied, so Drops still counts those given back; references whose object is gone are
        // skipped.
        for (const auto& ref : *cloud.ChildObjList)
            if (engine::GameObject* obj = ref.Get())
                ChildMonsterPools::Instance().SetPools(obj->GetName(), *obj);
    }
};

struct ReleaseCase {
    const char* name;
    int role;
    float driftPerSecond;  // towards the hero, who stands left
};
void PrintTo(const ReleaseCase& c, std::ostream* os) {
    *os << c.name;
}

class CloudReleases : public YunMonsterTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(CloudReleases, OneDropEveryIntervalFromTheStartUntilTheEnd) {
    const ReleaseCase& c = GetParam();
    // The drifting cloud stops at x = -1.6, still short of the hero at -2.2, so its drops should
    // fall beside him. A hit would end play and cut the releases short.
    SpawnHero({-2.2f, -0.6f, 0.0f});
    Box("ground", PhysicsLayers::Scenery, {0.0f, -1.05f}, {6.0f, 0.4f});
    YunMonster& cloud = SpawnMonster<YunMonster>(c.role, {1.6f, 2.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(cloud.bullteUrl, "3201");
    SetState(Globals::GameType::GameIng);
    Run(1.4f);
    EXPECT_EQ(Drops(cloud), 0u) << "the first drop leaves at 1.5 s";
    // The drift starts 1.0 s into play, so at 1.4 s it has lasted 0.4 s: 1.6 - 0.8 * 0.4 = 1.28.
    // The kinematic cloud stays at 1.6.
    EXPECT_NEAR(At(cloud.GetGameObject()).x, 1.6f - c.driftPerSecond * 0.4f, 0.03f);
    Run(0.12f);
    ASSERT_EQ(Drops(cloud), 1u);
    engine::GameObject* first = (*cloud.ChildObjList)[0].Get();
    EXPECT_EQ(first->GetName(), "3201") << "named by its role, as the head sensors read it";
    EXPECT_NEAR(At(*first).y, 2.0f - 0.17f, 0.05f);
    Run(3.5f);
    ASSERT_EQ(State(), Globals::GameType::GameIng) << "no drop reached the hero";
    // Releases at 1.5, 2.0, ... 5.0 s of play.
    EXPECT_EQ(Drops(cloud), 8u);
    const float endX = At(cloud.GetGameObject()).x;
    // Drifting from 1.0 to 5.0 s makes four seconds, 1.6 - 0.8 * 4.0 = -1.6; the drift ends
    // together with the releases.
    EXPECT_NEAR(endX, 1.6f - c.driftPerSecond * 4.0f, 0.05f);
    Run(2.0f);
    EXPECT_EQ(Drops(cloud), 8u) << "over for good at 5 s";
    // Compared exactly: once its time is over the cloud must not creep at all.
    EXPECT_EQ(At(cloud.GetGameObject()).x, endX);
}

INSTANTIATE_TEST_SUITE_P(Clouds, CloudReleases,
                         ::testing::Values(ReleaseCase{"Drifting", 2290, 0.8f},
                                           ReleaseCase{"Kinematic", 2291, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(YunMonsterTest, AnIntervalLongerThanTheReleaseTimeReleasesNothing) {
    YunMonster& cloud = SpawnMonster<YunMonster>(2295, {0.0f, 2.0f, 0.0f});
    SetState(Globals::GameType::GameIng);
    Run(3.0f);
    EXPECT_EQ(Drops(cloud), 0u);
}

TEST_F(YunMonsterTest, PausingPlayFreezesTheReleaseClock) {
    YunMonster& cloud = SpawnMonster<YunMonster>(2290, {0.0f, 2.0f, 0.0f});
    SetState(Globals::GameType::GameIng);
    Run(1.3f);
    SetState(Globals::GameType::GameOver);
    Run(2.0f);
    EXPECT_EQ(Drops(cloud), 0u);
    SetState(Globals::GameType::GameIng);
    // Play time is now 1.3 + 0.25 = 1.55 s, past the first release at 1.5 s and short of the
    // second at 2.0 s. Had the two seconds of GameOver counted, several drops would be out.
    Run(0.25f);
    EXPECT_EQ(Drops(cloud), 1u);
}

TEST_F(YunMonsterTest, EachCloudSetsItsRoundsDropsAsideAsleepAtItsStart) {
    YunMonster& a = SpawnMonster<YunMonster>(2290, {-1.0f, 2.0f, 0.0f});
    Frames(1);
    // Releases at 1.5, 2.0, ... 5.0 s: eight, and room for the clock's rounding.
    const size_t forOne = ChildMonsterPools::Instance().Count("3201");
    EXPECT_GE(forOne, 8u);
    EXPECT_LE(forOne, 10u);
    YunMonster& b = SpawnMonster<YunMonster>(2291, {1.0f, 2.0f, 0.0f});
    Frames(1);
    // Both roles use the same drop and release it on the same schedule, so the shared count has to
    // double exactly.
    EXPECT_EQ(ChildMonsterPools::Instance().Count("3201"), 2 * forOne)
        << "a second cloud of the drop gets its own";
    EXPECT_EQ(Drops(a) + Drops(b), 0u);
    // Their bodies exist as components only: none is in play.
    size_t dropBodies = 0;
    for (const engine::Rigidbody2D* body : m_engine->GetComponentsOfType<engine::Rigidbody2D>()) {
        // A drop set aside still bears its template's name with the clone suffix, not "3201", so
        // that is how its bodies are recognised. The name is read at the root because the body may
        // sit on a child.
        if (body->GetTransform().GetRoot().GetGameObject().GetName() != a.m_yuObj->GetName() + "(Clone)")
            continue;
        ++dropBodies;
        EXPECT_FALSE(body->GetGameObject().ActiveInHierarchy()) << "nothing in a drop set aside wakes";
    }
    // Keeps the loop from passing on nothing: if the names stopped matching, no body would have
    // been checked.
    EXPECT_EQ(dropBodies, 2 * forOne);
}

TEST_F(YunMonsterTest, ADropReleasedInPlayAllocatesNothing) {
    SpawnHero({-2.2f, -0.6f, 0.0f});
    Box("ground", PhysicsLayers::Scenery, {0.0f, -1.05f}, {6.0f, 0.4f});
    YunMonster& cloud = SpawnMonster<YunMonster>(2290, {1.6f, 2.0f, 0.0f});
    Frames(1);
    SetState(Globals::GameType::GameIng);
    Run(1.0f);
    // The first second of play runs uncounted, so one-off work at the start stays out of the
    // figure. What is counted is the whole frame loop, not just the cloud's own code.
    const uint64_t before = engine::test::g_allocations.load();
    engine::test::g_counting = true;
    Run(1.1f);  // the releases at 1.5 and 2.0 s
    // Counting stops before the assertions, which may allocate themselves.
    engine::test::g_counting = false;
    ASSERT_EQ(Drops(cloud), 2u);
    EXPECT_EQ(engine::test::g_allocations.load() - before, 0u);
    engine::GameObject& drop = *(*cloud.ChildObjList)[1].Get();
    EXPECT_TRUE(drop.ActiveSelf());
    EXPECT_GT(drop.GetInstanceID(), cloud.GetInstanceID())
        << "sorts as the newest object, as a new copy would";
    // This drop left at 2.0 s, about 0.1 s ago, so gravity alone gives it roughly 9.81 * 0.1 =
    // 0.98 downwards.
    EXPECT_LT(drop.GetComponent<engine::Rigidbody2D>()->GetVelocity().y, -0.5f) << "and falls";
}

TEST_F(YunMonsterTest, TheNextLevelsCloudsTakeTheReturnedDropsLastFirst) {
    YunMonster& a = SpawnMonster<YunMonster>(2290, {-1.0f, 2.0f, 0.0f});
    YunMonster& b = SpawnMonster<YunMonster>(2291, {1.0f, 2.0f, 0.0f});
    SetState(Globals::GameType::GameIng);
    Run(2.1f);  // two drops each
    ASSERT_EQ(Drops(a), 2u);
    ASSERT_EQ(Drops(b), 2u);
    // Taken after the four releases, so it counts only the drops that never left the pool.
    const size_t asleep = ChildMonsterPools::Instance().Count("3201");
    std::vector<engine::GameObject*> returned;
    for (YunMonster* cloud : {&a, &b}) {
        // The order is a's two drops, then b's two, the same order in which they go back, so
        // returned.back() is the last one given to the pool.
        for (const auto& ref : *cloud->ChildObjList) returned.push_back(ref.Get());
        ReturnDrops(*cloud);
    }
    EXPECT_EQ(ChildMonsterPools::Instance().Count("3201"), asleep + 4u) << "both clouds share one list";
    for (engine::GameObject* drop : returned) EXPECT_FALSE(drop->ActiveSelf());
    for (YunMonster* cloud : {&a, &b}) {
        // The old clouds go before the level is built again, leaving one cloud to draw on the
        // pool. The drops have to outlive them, since the pointers kept above are used below.
        cloud->TearDown();
        m_engine->Destroy(cloud->GetGameObject());
    }
    Frames(1);

    // The level again: it needs no new drops, and its first releases are the returned ones, the
    // last returned first.
    YunMonster& again = SpawnMonster<YunMonster>(2290, {0.0f, 2.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(ChildMonsterPools::Instance().Count("3201"), asleep + 4u) << "enough were there";
    // The field is still in play, so the new cloud's clock started as it was spawned and only its
    // release at 1.5 s has passed.
    Run(1.6f);
    ASSERT_EQ(Drops(again), 1u);
    EXPECT_EQ((*again.ChildObjList)[0].Get(), returned.back());
    EXPECT_TRUE(returned.back()->ActiveSelf());
    // It fell fast when it was returned; it comes back at rest and has fallen only since.
    EXPECT_GT(returned.back()->GetComponent<engine::Rigidbody2D>()->GetVelocity().y, -9.81f * 0.15f);
    // By about 3.6 s there have been five releases, at 1.5, 2.0, 2.5, 3.0 and 3.5 s, enough to use
    // up the four returned drops.
    Run(2.0f);
    std::set<engine::GameObject*> reused;
    for (const auto& ref : *again.ChildObjList) reused.insert(ref.Get());
    for (engine::GameObject* drop : returned)
        EXPECT_TRUE(reused.count(drop)) << "every returned drop is taken";
}

TEST_F(YunMonsterTest, TheSprayerFansDropsUpFromItsSpoutUnderItsSprayEffect) {
    YunMonster& sprayer = SpawnMonster<YunMonster>(2292, {0.0f, -0.8f, 0.0f});
    Frames(1);
    ASSERT_TRUE(sprayer.m_upFaObj);
    SetState(Globals::GameType::GameIng);
    Frames(1);
    const glm::vec2 spout = At(*sprayer.m_upFaObj);
    const auto spray = EffectsAt("Prefabs/Particles/pen");
    ASSERT_EQ(spray.size(), 1u) << "shown from the first frame of play";
    EXPECT_NEAR(spray[0].y, spout.y + 0.05f, 1e-4f);
    Run(1.0f);
    ASSERT_EQ(Drops(sprayer), 1u) << "from 0.5 s, one every 0.5 s";
    engine::GameObject* drop = (*sprayer.ChildObjList)[0].Get();
    // One more step lets the push show up in the drop's velocity before it is read.
    Frames(1);
    const glm::vec2 v = drop->GetComponent<engine::Rigidbody2D>()->GetVelocity();
    // One step of (a, 40) on a drop of mass 0.2, a from -18 to 17; gravity and the drop's drag
    // have taken a little of it since.
    const float kick = 40.0f * kStep / 0.2f;
    EXPECT_GT(v.y, 0.6f * kick);
    EXPECT_LT(v.y, kick);
    // 18 is the larger of the two sideways limits, and drag can only shrink the speed it gives;
    // the 0.01 is for rounding.
    EXPECT_LE(std::abs(v.x), 18.0f * kStep / 0.2f + 0.01f);
    EXPECT_GT(At(*drop).y, spout.y) << "leaves the spout upwards";
    sprayer.TearDown();
    // Frames are needed after the tear-down because the effect is looked up among live objects.
    Frames(2);
    EXPECT_TRUE(EffectsAt("Prefabs/Particles/pen").empty()) << "the spray ends with the sprayer";
}

// The real sprayer's first spout comes one interval after its start, 1.0 s into play: it swells
// for the 0.6 s before and spouts on time.
TEST_F(YunMonsterTest, TheSprayerSwellsBeforeItsFirstSpoutWhichKeepsItsTime) {
    YunMonster& sprayer = SpawnMonster<YunMonster>(2292, {0.0f, -0.8f, 0.0f});
    Frames(1);
    auto* animator = sprayer.GetGameObject().GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetCurrentStateName(), "idle") << "no swell before play";
    SetState(Globals::GameType::GameIng);
    float swellBegan = -1.0f, swellEnded = -1.0f, firstDrop = -1.0f;
    // The loop runs past the first spout, so that the return to "idle" can be seen as well.
    for (int i = 1; i <= 75; ++i) {
        Frames(1);
        const float t = kStep * static_cast<float>(i);
        const bool swelling = animator->GetCurrentStateName() == "swell";
        if (swellBegan < 0.0f && swelling) swellBegan = t;
        // An end counts only once a beginning has been seen; otherwise the idle frames before the
        // swell would be taken for it.
        if (swellBegan >= 0.0f && swellEnded < 0.0f && !swelling) swellEnded = t;
        if (firstDrop < 0.0f && Drops(sprayer) > 0) firstDrop = t;
    }
    EXPECT_NEAR(firstDrop, 1.0f, kStep + 1e-4f) << "the spout keeps its time";
    // With a lead of 0.6 s the swell begins at 1.0 - 0.6 = 0.4 s, give or take one step.
    EXPECT_NEAR(swellBegan, 1.0f - YunMonster::kSwellLead, kStep + 1e-4f);
    EXPECT_GE(swellEnded, firstDrop - kStep) << "it swells until it spouts";
    EXPECT_EQ(animator->GetCurrentStateName(), "idle");
}

// The name doubles as the role id: it is parsed to find the role and then given to the spawned
// object.
struct DropDeathCase {
    const char* name;
    const char* dropName;
    HeroAnimEnum death;
};
void PrintTo(const DropDeathCase& c, std::ostream* os) {
    *os << c.name;
}

class DropOnTheHead : public YunMonsterTest, public ::testing::WithParamInterface<DropDeathCase> {};

TEST_P(DropOnTheHead, TheDropsRoleChoosesTheDeath) {
    const DropDeathCase& c = GetParam();
    Hero& hero = SpawnHero({0.0f, -0.6f, 0.0f});
    Box("ground", PhysicsLayers::Scenery, {0.0f, -1.05f}, {4.0f, 0.4f});
    WatchDeaths();
    SetState(Globals::GameType::GameIng);
    const RoleConfig* role = Role(std::stoi(c.dropName));
    // Spawned straight from the role's resource, with no cloud, 1.0 above the hero's position.
    // Free fall over that distance takes about 0.45 s, well within the one-second run.
    engine::GameObject* drop = Spawn(*role->Resource(), {0.0f, 0.4f, 0.0f});
    // The head sensors read the role from the object's name, and a plain spawn doesn't carry it;
    // without this line the death could not follow from the role.
    drop->SetName(c.dropName);
    Run(1.0f);
    // Exactly one death, though play runs on for a while after the hit.
    ASSERT_EQ(m_deaths.seen.size(), 1u);
    EXPECT_EQ(m_deaths.seen[0].first, static_cast<int32_t>(c.death));
    EXPECT_EQ(State(), Globals::GameType::GameOver);
    (void)hero;
}

INSTANTIATE_TEST_SUITE_P(Drops, DropOnTheHead,
                         ::testing::Values(DropDeathCase{"RainDrop", "3201", HeroAnimEnum::DieYu},
                                           DropDeathCase{"Icicle", "3202", HeroAnimEnum::Die}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
