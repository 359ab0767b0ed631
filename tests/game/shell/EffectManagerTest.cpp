/*
 * Follows pooled effects from AddEffect through the per-frame step to their end. AddEffect takes a
 * hidden object from the pool of that template, or makes one, and hands out a fresh id. Each step
 * counts down the remaining time, moves following effects and hides those that are finished, while
 * their objects stay in the pool. An id is therefore good for one effect, but an object may serve
 * many, and much of what is tested here is that an earlier use does not leak into the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "shell/EffectManager.h"
#include "shell/TimerManager.h"

namespace game::test {
namespace {

constexpr const char* kBlood = "Prefabs/Particles/blood";
// All zeros is not a valid rotation; the manager reads it as "none" and leaves the object at the
// identity.
const glm::quat kNoRotation{0.0f, 0.0f, 0.0f, 0.0f};

// Frames of 0.5 s: one effect step each, with update raised by Main.
class EffectManagerTest : public ShellFixture {
protected:
    EffectManager& Fx() { return *G().EffectMng(); }
    void Step() { Frames(1, 0.5f); }
    // Gives null once the effect has ended. Tests that look at the hidden object afterwards fetch
    // the pointer while the effect is live; it stays usable because the pool keeps the object.
    engine::GameObject* ObjOf(int32_t id) {
        Effect* e = Fx().GetEffect(id);
        return e ? e->EffectObj() : nullptr;
    }
    engine::GameObject& MakeTarget(glm::vec3 at) {
        engine::GameObject& go = Eng().CreateGameObject("Target");
        go.GetTransform().SetPosition(at);
        return go;
    }
};

TEST_F(EffectManagerTest, ThePoolSitsUnderTheEntryObjectAndIdsCountFromOne) {
    engine::GameObject* pool = Fx().GetPoolRoot();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetName(), "EffectPool");
    EXPECT_EQ(pool->GetTransform().GetParent(), &m_main->GetTransform());
    EXPECT_EQ(pool->GetTransform().GetLocalPosition(), glm::vec3(0.0f));

    EXPECT_EQ(Fx().AddEffect(glm::vec3(1, 2, 0), kBlood, 2.0f, kNoRotation), 1);
    EXPECT_EQ(Fx().AddEffect(glm::vec3(0, 0, 0), "Prefabs/Particles/qianghuo", 2.0f, kNoRotation), 2);
    engine::GameObject* obj = ObjOf(1);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->GetTransform().GetParent(), &pool->GetTransform());
    EXPECT_EQ(obj->GetName(), "blood(Clone)");
    EXPECT_TRUE(obj->ActiveSelf());
}

TEST_F(EffectManagerTest, EveryPackagedEffectBuildsAndShows) {
    for (const char* path : {"blood", "qianghuo", "pen", "swtx1", "Lcry", "Rcry", "ds", "boom", "caidai"}) {
        const std::string full = std::string("Prefabs/Particles/") + path;
        const int32_t id = Fx().AddEffect(glm::vec3(0.5f, 0.5f, 0), full, 2.0f, kNoRotation);
        ASSERT_NE(id, 0) << full;
        engine::GameObject* obj = ObjOf(id);
        EXPECT_NE(obj->GetComponentInChildren<engine::ParticleSystem>(false), nullptr) << full;
    }
    Step();
    // Running a step first means that errors raised while the effects play are caught too, not
    // just those from building them.
    EXPECT_TRUE(m_log.Errors().empty());
}

// A step first ends an effect with no time left and only then subtracts its 0.5 s. So 0.7 goes to
// 0.2 and then -0.3, visible after both steps, and the third step hides it. With 2.0 the time
// reaches exactly 0 at the fourth step and the fifth hides it; zero or negative times go at the
// first step.
TEST_F(EffectManagerTest, LifetimeCountsDownInStepsAndTheEffectHidesAtTheStepAfter) {
    struct Case {
        float existTime;
        int visibleSteps;
    };
    for (const Case c : {Case{2.0f, 4}, Case{0.5f, 1}, Case{0.7f, 2}, Case{0.0f, 0}, Case{-1.0f, 0}}) {
        const int32_t id = Fx().AddEffect(glm::vec3(0), kBlood, c.existTime, kNoRotation);
        ASSERT_NE(id, 0);
        engine::GameObject* obj = ObjOf(id);
        for (int i = 0; i < c.visibleSteps; ++i) {
            Step();
            EXPECT_TRUE(obj->ActiveSelf()) << c.existTime << " step " << i + 1;
        }
        Step();
        EXPECT_FALSE(obj->ActiveSelf()) << c.existTime;
        EXPECT_EQ(Fx().GetEffect(id), nullptr) << c.existTime;
    }
}

TEST_F(EffectManagerTest, OverlappingEffectsUseTwoObjectsAndTheLaterOneIsReusedFirst) {
    const int32_t a = Fx().AddEffect(glm::vec3(0), kBlood, 0.5f, kNoRotation);
    const int32_t b = Fx().AddEffect(glm::vec3(1, 0, 0), kBlood, 0.5f, kNoRotation);
    engine::GameObject* first = ObjOf(a);
    engine::GameObject* second = ObjOf(b);
    ASSERT_NE(first, second);
    // The first step uses up the 0.5 s of both effects and the second hides them, so two free
    // objects are waiting in the pool.
    Step();
    Step();
    ASSERT_FALSE(first->ActiveSelf());
    ASSERT_FALSE(second->ActiveSelf());
    const int32_t c = Fx().AddEffect(glm::vec3(2, 0, 0), kBlood, 0.5f, kNoRotation);
    // Ids keep counting although the object is an old one, so an id kept from an ended effect
    // cannot name the new one.
    EXPECT_EQ(c, 3);
    EXPECT_EQ(ObjOf(c), second);
    EXPECT_EQ(Fx().GetPool(kBlood)->size(), 2u) << "no new object once a hidden one exists";
}

TEST_F(EffectManagerTest, RemoveEffectEndsItAtTheEndOfTheNextStep) {
    const int32_t id = Fx().AddEffect(glm::vec3(0), kBlood, 10.0f, kNoRotation);
    engine::GameObject* obj = ObjOf(id);
    // Removal only marks the effect and the next step carries it out. Repeating the call or
    // passing an unknown id has to be harmless, since callers may hold ids of effects that ended
    // by themselves.
    Fx().RemoveEffect(id);
    Fx().RemoveEffect(id);
    Fx().RemoveEffect(999);
    EXPECT_TRUE(obj->ActiveSelf()) << "not at once";
    EXPECT_NE(Fx().GetEffect(id), nullptr);
    Step();
    EXPECT_FALSE(obj->ActiveSelf());
    EXPECT_EQ(Fx().GetEffect(id), nullptr);
    Fx().RemoveEffect(id);  // no longer live
    Step();
    EXPECT_EQ(Fx().LiveCount(), 0u);
}

TEST_F(EffectManagerTest, AFollowingEffectHidesWithItsTargetAndKeepsCounting) {
    engine::GameObject& target = MakeTarget({1.0f, 2.0f, 0.0f});
    const int32_t id = Fx().AddEffect(&target, true, kBlood, 2.0f, kNoRotation, false);
    engine::GameObject* obj = ObjOf(id);
    EXPECT_EQ(obj->GetTransform().GetPosition(), glm::vec3(1.0f, 2.0f, 0.0f));

    // Position and rotation are both changed, as a following effect copies the two from its target
    // at each step.
    target.GetTransform().SetPosition({-1.0f, 0.5f, 0.0f});
    target.GetTransform().SetEulerAngles({0.0f, 0.0f, 30.0f});
    Step();
    EXPECT_EQ(obj->GetTransform().GetPosition(), glm::vec3(-1.0f, 0.5f, 0.0f));
    EXPECT_NEAR(obj->GetTransform().GetEulerAngles().z, 30.0f, 1e-3f);

    target.SetActive(false);
    Step();
    EXPECT_FALSE(obj->ActiveSelf());
    // 2.0 less two steps of 0.5 leaves 1.0, although the effect was hidden during the second one.
    // The next two steps bring it to 0 and the one after ends it.
    EXPECT_FLOAT_EQ(Fx().GetEffect(id)->ExsitTime, 1.0f) << "the clock runs while hidden";
    target.SetActive(true);
    Step();
    EXPECT_TRUE(obj->ActiveSelf());
    Step();  // the time is used up
    Step();
    EXPECT_EQ(Fx().GetEffect(id), nullptr);
    EXPECT_FALSE(obj->ActiveSelf());
}

TEST_F(EffectManagerTest, ANewEffectTakesOverAnObjectHiddenWithItsTargetForItsOwnFullTime) {
    engine::GameObject& target = MakeTarget({0.0f, 0.0f, 0.0f});
    const int32_t old = Fx().AddEffect(&target, true, kBlood, 5.0f, kNoRotation, false);
    target.SetActive(false);
    Step();
    // Hiding with its target made the object look free while its old effect still had 4.5 s left.
    // Taking it over has to end that old effect, or two effects would drive one object.
    const int32_t fresh = Fx().AddEffect(glm::vec3(3, 0, 0), kBlood, 2.0f, kNoRotation);
    engine::GameObject* obj = ObjOf(fresh);
    EXPECT_EQ(Fx().GetPool(kBlood)->size(), 1u) << "the hidden object is free";
    EXPECT_EQ(Fx().GetEffect(old), nullptr) << "the old owner's effect has ended";

    // The stale id must not end the new effect, and the target's return must not pull the object
    // back to it. Were both effects still stepped, the 2 s would be gone after two steps instead
    // of four.
    Fx().RemoveEffect(old);        // the old owner ends what it believes is its effect
    target.SetActive(true);        // and its target shows again
    for (int i = 0; i < 4; ++i) {  // 2 s in steps of 0.5 s: counted once a step, not twice
        Step();
        EXPECT_TRUE(obj->ActiveSelf()) << "step " << i + 1;
        EXPECT_EQ(obj->GetTransform().GetPosition(), glm::vec3(3.0f, 0.0f, 0.0f)) << "placed, not following";
    }
    Step();
    EXPECT_FALSE(obj->ActiveSelf());
    EXPECT_EQ(Fx().LiveCount(), 0u);
}

TEST_F(EffectManagerTest, WhenTheTargetIsDestroyedTheEffectEndsOneStepLaterUnlessItStays) {
    engine::GameObject& gone = MakeTarget({1.0f, 0.0f, 0.0f});
    engine::GameObject& goneToo = MakeTarget({2.0f, 0.0f, 0.0f});
    const int32_t ending = Fx().AddEffect(&gone, true, kBlood, 10.0f, kNoRotation, false);
    // Its 1.0 s is used up by the first two steps, so the third ends it by time and not because
    // the target is gone. Until then it rests at the target's last position.
    const int32_t staying = Fx().AddEffect(&goneToo, true, kBlood, 1.0f, kNoRotation, true);
    engine::GameObject* stayingObj = ObjOf(staying);
    Eng().Destroy(gone);
    Eng().Destroy(goneToo);
    Step();  // the step sees both targets going
    EXPECT_NE(Fx().GetEffect(ending), nullptr);
    Step();
    EXPECT_EQ(Fx().GetEffect(ending), nullptr) << "one step after its target went";
    EXPECT_NE(Fx().GetEffect(staying), nullptr) << "isGoto: it stays until its time is up";
    EXPECT_EQ(stayingObj->GetTransform().GetPosition(), glm::vec3(2.0f, 0.0f, 0.0f));
    EXPECT_TRUE(stayingObj->ActiveSelf());
    Step();
    EXPECT_EQ(Fx().GetEffect(staying), nullptr);

    const int32_t goto2 =
        Fx().AddEffect(&MakeTarget({0.5f, 0.5f, 0.0f}), true, kBlood, 5.0f, kNoRotation, true);
    // The lookup by name is unambiguous here because the two earlier targets of the same name are
    // already destroyed.
    Eng().Destroy(*Eng().Find("Target"));
    // Three frames take 1.5 s of the 5 s: enough for an effect ended by its lost target to be
    // gone, and far from running out.
    Frames(3, 0.5f);
    EXPECT_NE(Fx().GetEffect(goto2), nullptr) << "isGoto: it stays until its time is up";
    EXPECT_EQ(ObjOf(goto2)->GetTransform().GetPosition(), glm::vec3(0.5f, 0.5f, 0.0f));
}

TEST_F(EffectManagerTest, NothingIsMadeForAMissingTemplateOrTarget) {
    // Clears start-up messages so that the count below covers these calls alone. The second
    // failure is silent because the missing template is remembered.
    m_log.Clear();
    EXPECT_EQ(Fx().AddEffect(glm::vec3(0), "Prefabs/Particles/none", 2.0f, kNoRotation), 0);
    EXPECT_EQ(Fx().AddEffect(glm::vec3(0), "Prefabs/Particles/none", 2.0f, kNoRotation), 0);
    EXPECT_EQ(m_log.Count("Prefabs/Particles/none"), 1u);
    EXPECT_EQ(Fx().AddEffect(nullptr, true, kBlood, 2.0f, kNoRotation, false), 0);
    engine::GameObject& doomed = MakeTarget({0, 0, 0});
    // No frame runs in between, so the pointer can still be passed, but an object already marked
    // for destruction counts as no target.
    Eng().Destroy(doomed);
    EXPECT_EQ(Fx().AddEffect(&doomed, true, kBlood, 2.0f, kNoRotation, false), 0);
    // The target is checked before anything is instantiated, so a refused call does not even leave
    // an empty pool behind.
    EXPECT_EQ(Fx().GetPool(kBlood), nullptr);
    EXPECT_EQ(Fx().AddEffect(glm::vec3(0), kBlood, 2.0f, kNoRotation), 1) << "failures hand out no id";
}

TEST_F(EffectManagerTest, APlacedEffectIsOnTheDefaultLayerAndNeverMoves) {
    engine::GameObject& target = MakeTarget({0, 0, 0});
    const int32_t first = Fx().AddEffect(&target, true, kBlood, 0.5f, kNoRotation, false);
    // Leaves a changed layer on the object before it goes back to the pool; the next use has to
    // reset it to 0.
    ObjOf(first)->SetLayer(11);
    Step();
    Step();
    const int32_t id = Fx().AddEffect(glm::vec3(1.5f, -0.5f, 0.0f), kBlood, 2.0f, kNoRotation);
    engine::GameObject* obj = ObjOf(id);
    EXPECT_EQ(obj->GetLayer(), 0);
    // A placed effect is its own target, so it has nothing outside itself to follow or to lose.
    EXPECT_EQ(Fx().GetEffect(id)->GetTarget(), obj);
    EXPECT_EQ(obj->GetTransform().GetRotation(), glm::quat(1, 0, 0, 0)) << "the all-zero rotation is none";
    Step();
    EXPECT_EQ(obj->GetTransform().GetPosition(), glm::vec3(1.5f, -0.5f, 0.0f));
    EXPECT_TRUE(obj->ActiveSelf());
}

TEST_F(EffectManagerTest, TheEffectStepRunsBeforeTheTimersSoATimersEffectWaitsAFrame) {
    int32_t id = 0;
    // The callback writes to id by reference, so the variable has to outlive the step in which the
    // timer fires.
    G().timerManager()->Regist(TimerHandler::FromCallable([&](MyTimer&) {
                                   id = Fx().AddEffect(glm::vec3(0), kBlood, 1.0f, kNoRotation);
                               }),
                               0.0f, 1);
    Step();
    ASSERT_NE(id, 0);
    // The timer ran after this frame's effect step, so the full 1.0 s is left. With the order
    // reversed it would already read 0.5.
    EXPECT_FLOAT_EQ(Fx().GetEffect(id)->ExsitTime, 1.0f) << "not stepped in the frame that made it";
    Step();
    EXPECT_FLOAT_EQ(Fx().GetEffect(id)->ExsitTime, 0.5f);
}

TEST_F(EffectManagerTest, ReusingAnAnimatedEffectStartsItsAnimationAgain) {
    constexpr const char* kFlash = "Prefabs/Particles/qianghuo";
    const int32_t first = Fx().AddEffect(glm::vec3(0), kFlash, 0.1f, kNoRotation);
    engine::GameObject* obj = ObjOf(first);
    engine::Animator* animator = obj->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    Frames(1, 0.05f);
    EXPECT_GT(animator->GetNormalizedTime(), 0.0f);
    // Together with the frame before, this makes 0.2 s, well past the 0.1 s lifetime, so the
    // object is hidden and free for the next call.
    Frames(3, 0.05f);
    ASSERT_FALSE(obj->ActiveSelf());

    const int32_t again = Fx().AddEffect(glm::vec3(1, 0, 0), kFlash, 0.1f, kNoRotation);
    ASSERT_EQ(ObjOf(again), obj);
    // Read before any further frame: the rewind has to happen inside AddEffect, or the first
    // picture would show the end of the previous run.
    EXPECT_EQ(animator->GetNormalizedTime(), 0.0f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Flash");
    EXPECT_EQ(obj->GetTransform().GetLocalScale(), glm::vec3(1.0f)) << "back at the bound pose";
}

TEST_F(EffectManagerTest, AnEffectWhoseAnimatorDrivesItsRootAppearsWhereItIsPut) {
    // Both scale and tint their root; the place is the manager's, first use and reuse alike.
    for (const char* path : {"Prefabs/Particles/boom", "Prefabs/Particles/qianghuo"}) {
        // The first place is served by a new object and the second by the same object reused,
        // since the closing frames of each pass let the effect run out.
        for (const glm::vec3 at : {glm::vec3(1.2f, -0.7f, 0.0f), glm::vec3(-1.4f, 2.1f, 0.0f)}) {
            const int32_t id = Fx().AddEffect(at, path, 0.1f, kNoRotation);
            engine::GameObject* obj = ObjOf(id);
            ASSERT_NE(obj, nullptr) << path;
            EXPECT_EQ(obj->GetTransform().GetPosition(), at) << path;
            Frames(1, 0.05f);
            // Checked again after a frame, because an animator that writes its root's transform
            // could otherwise move the effect back to its authored place.
            EXPECT_EQ(obj->GetTransform().GetPosition(), at) << path << " while it plays";
            EXPECT_LT(obj->GetTransform().GetLocalScale().x, 1.3f) << path << " is animated";
            Frames(3, 0.05f);
        }
        // The same rule for an effect put on a target: its place comes from the target and the
        // animation must not override it.
        engine::GameObject& target = MakeTarget({0.6f, 1.6f, 0.0f});
        const int32_t attached = Fx().AddEffect(&target, false, path, 0.1f, kNoRotation, false);
        Frames(1, 0.05f);
        EXPECT_EQ(ObjOf(attached)->GetTransform().GetPosition(), glm::vec3(0.6f, 1.6f, 0.0f)) << path;
        Frames(3, 0.05f);
    }
}

TEST_F(EffectManagerTest, PooledEffectsSurviveTheSceneChange) {
    // The 5 s lifetime outlasts the step below, so a vanished effect could only be the work of the
    // scene change.
    const int32_t id = Fx().AddEffect(glm::vec3(0), kBlood, 5.0f, kNoRotation);
    engine::GameObject* obj = ObjOf(id);
    Eng().GetSceneManager().LoadScene("SampleScene");
    Step();
    ASSERT_EQ(Eng().GetSceneManager().GetActiveSceneName(), "SampleScene");
    EXPECT_EQ(ObjOf(id), obj);
    // The pool root hangs below the entry object, which is kept across the load, so the pool and
    // the live effect's object remain the same instances.
    EXPECT_EQ(Eng().Find("Main/EffectPool"), Fx().GetPoolRoot());
    EXPECT_NE(Fx().GetPoolRoot(), nullptr);
}

}  // namespace
}  // namespace game::test
