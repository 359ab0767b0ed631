// Shots are pooled per template: a shot that hit or was reset goes back to its pool and the
// next shot of the template takes it again, made as a new copy would be, without allocating.

#include <gtest/gtest.h>

#include "ActorFixture.h"
#include "actors/monsters/Bullet.h"
#include "actors/monsters/GunLaunch.h"
#include "actors/monsters/ShooterMonster.h"
#include "actors/monsters/ShotPool.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "support/CountingNew.h"

namespace game::test {
namespace {

using engine::test::g_allocations;
using engine::test::g_counting;

class ShotPoolTest : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        // The hero stands to the right of the gunners in these tests, which is why a positive
        // ForceX is expected from them.
        SpawnHero({2.0f, -0.6f, 0.0f});
        SetState(Globals::GameType::GameIng);
        Frames(1);
    }
    // A gunner's shot, used up at once (as when it hits), and the frame that puts it away.
    engine::GameObject* ShotUsedUp(ShooterMonster& gunner) {
        engine::GameObject* shot = gunner.ShootBullet();
        if (shot) m_engine->Destroy(shot);
        // Destroy only takes effect in the next frame, so without this one the shot would not be
        // back in its pool for the next call.
        Frames(1);
        return shot;
    }
};

TEST_F(ShotPoolTest, AUsedShotIsTakenAgainByTheNextShotMadeAsANewOne) {
    ShooterMonster& first = SpawnMonster<ShooterMonster>(2100, {1.0f, 0.0f, 0.0f});
    engine::GameObject* used = ShotUsedUp(first);
    ASSERT_NE(used, nullptr);
    const engine::Ref<engine::GameObject> kept(used);
    ASSERT_TRUE(kept) << "a used shot is kept";
    EXPECT_FALSE(used->ActiveSelf());
    EXPECT_TRUE(first.ChildObjList->empty()) << "and leaves its gunner's list";

    // Another gunner of the same role shares the template and therefore the pool. It is spawned
    // after the shot was first made, which the instance ID checks below rely on: with its old ID
    // the shot would sort before this gunner.
    ShooterMonster& second = SpawnMonster<ShooterMonster>(2100, {-1.0f, 0.0f, 0.0f});
    engine::GameObject* shot = second.ShootBullet();
    ASSERT_EQ(shot, used) << "the same object, taken again";
    EXPECT_TRUE(shot->ActiveSelf());
    EXPECT_GT(shot->GetInstanceID(), second.GetInstanceID()) << "sorts as the newest object";
    EXPECT_GT(shot->GetComponent<engine::Rigidbody2D>()->GetInstanceID(), second.GetInstanceID());
    EXPECT_EQ(shot->GetName(), "3002");
    // The gunner is at (-1.0, 0.0), so the muzzle lies 0.2 to its right and 0.1 above it.
    EXPECT_EQ(shot->GetTransform().GetPosition(), glm::vec3(-0.8f, 0.1f, 0.0f)) << "from shootPos";
    Bullet* bullet = shot->GetComponent<Bullet>();
    EXPECT_EQ(bullet->ForceX, 50.0f);
    EXPECT_EQ(bullet->Launcher.Get(), &second);
    EXPECT_EQ(second.ChildObjList->back().Get(), shot);
    // One step applies the push once. At 0.02 s a step, (50, 10) gives a speed of (1.0, 0.2), and
    // any speed left from the earlier flight would show up on top of that.
    Frames(1);
    // Pushed from rest, as a new shot is: its speed when put away is gone.
    EXPECT_NEAR(bullet->Rig2D->GetVelocity().x, 50.0f * kStep, 1e-3f);
    EXPECT_NEAR(bullet->Rig2D->GetVelocity().y, 10.0f * kStep, 1e-3f);
}

TEST_F(ShotPoolTest, AShotAfterTheFirstAllocatesNothing) {
    ShooterMonster& gunner = SpawnMonster<ShooterMonster>(2100, {1.0f, 0.0f, 0.0f});
    // The first call has to create the shot, so it cannot be the one that is measured.
    ShotUsedUp(gunner);
    ShotUsedUp(gunner);  // the lists and tables on the way have grown
    // The counter is cumulative, so only the difference counts. Counting is switched off again
    // before the checks, so that whatever the test framework allocates stays out of it.
    const uint64_t before = g_allocations.load();
    g_counting = true;
    engine::GameObject* shot = gunner.ShootBullet();
    Frames(1);
    g_counting = false;
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(g_allocations.load() - before, 0u) << "the shot and the step that pushes it";
}

TEST_F(ShotPoolTest, AShotLeftInFlightAtTheResetIsKeptWithItsCannonGone) {
    Monster& cannon = SpawnMonster(2004, {-1.0f, 0.0f, 0.0f});
    // Long enough for the cannon to fire and short enough that the shot is still flying as the
    // cannon's child.
    Run(0.2f);
    ASSERT_EQ(cannon.GetTransform().GetChildCount() > 0, true);
    engine::GameObject* shot = nullptr;
    // The cannon may have other children that belong to its own template, so the shot is
    // recognised by its Bullet component.
    for (engine::Transform* child : cannon.GetTransform().GetChildren())
        if (child->GetGameObject().GetComponent<Bullet>()) shot = &child->GetGameObject();
    ASSERT_NE(shot, nullptr);
    const engine::Ref<engine::GameObject> kept(shot);
    // The shot hangs below the cannon and would be destroyed along with it, unless it is detached
    // and put away first. The null parent below shows that it was detached.
    m_engine->Destroy(cannon.GetGameObject());
    Frames(1);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(shot->ActiveSelf());
    EXPECT_EQ(shot->GetTransform().GetParent(), nullptr);

    Monster& next = SpawnMonster(2004, {0.5f, 0.0f, 0.0f});
    Run(0.2f);
    // Being active again as a child of the new cannon shows that this very object was taken, not a
    // fresh copy.
    EXPECT_TRUE(shot->ActiveSelf()) << "the next cannon fires it again";
    EXPECT_EQ(shot->GetTransform().GetParent(), &next.GetTransform());
}

TEST_F(ShotPoolTest, ABoomerangTakenAgainIsABoomerangAgain) {
    Monster& axeman = SpawnMonster(2101);
    engine::GameObject* shot = LaunchGunBullet(axeman);
    ASSERT_NE(shot, nullptr);
    // Lets it fly for a while, so that it goes back to the pool used rather than in the state it
    // was launched in.
    Run(0.3f);
    m_engine->Destroy(shot);
    Frames(1);
    // Getting the same pointer proves the reuse. The checks after it would also pass for a new
    // copy and would then say nothing about the pool.
    ASSERT_EQ(LaunchGunBullet(axeman), shot);
    Bullet* b = shot->GetComponent<Bullet>();
    EXPECT_EQ(b->BulletType, BulletType::Boomerang);
    ASSERT_TRUE(b->BulletAnimator);
    EXPECT_EQ(b->BulletAnimator->GetCurrentStateName(), "run");
}

TEST_F(ShotPoolTest, AShotTakenAgainHasEveryPartWhereItsTemplatePutIt) {
    const std::string path = "Prefabs/T/gunner";  // a template with a part below its root
    auto tmpl = m_engine->GetSystem<engine::TemplateLibrary>()->Get(path);
    ASSERT_TRUE(tmpl);
    // Takes the shot straight from the pool without a gunner, so nothing but the pool itself can
    // have put the parts back.
    Bullet* first = TakeShot(*m_engine, path, *tmpl);
    ASSERT_NE(first, nullptr);
    engine::Transform& root = first->GetTransform();
    ASSERT_EQ(root.GetChildCount(), 1u);
    engine::Transform& part = root.GetChild(0);
    // A copy, taken before the part is moved, because it is the reference for the check after the
    // reuse.
    const glm::vec3 at = part.GetLocalPosition();
    // Disturbs a position, a rotation and a scale, on the child as well as on the root. Resetting
    // only the root would leave the part shifted by (1, 2) and turned by 30 degrees.
    part.SetLocalPosition(at + glm::vec3(1.0f, 2.0f, 0.0f));
    part.SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    root.SetLocalScale({-1.0f, 1.0f, 1.0f});
    m_engine->Destroy(first->GetGameObject());
    Frames(1);
    ASSERT_EQ(TakeShot(*m_engine, path, *tmpl), first);
    // The reference to the part is still good here because the assertion above established that it
    // is the same object with the same child.
    EXPECT_EQ(part.GetLocalPosition(), at);
    // The quaternion takes w first, so this is the identity, meaning no rotation.
    EXPECT_EQ(part.GetLocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(root.GetLocalScale(), glm::vec3(1.0f));
    EXPECT_TRUE(first->PoolKey == path);
}

}  // namespace
}  // namespace game::test
