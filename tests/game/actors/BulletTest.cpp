// Projectiles: what each contact does, the boomerang's return and the gun launch.

#include <gtest/gtest.h>

#include "ActorFixture.h"
#include "actors/monsters/Bullet.h"
#include "actors/monsters/GunLaunch.h"
#include "actors/monsters/ShooterMonster.h"
#include "actors/monsters/YunMonster.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"

namespace game::test {
namespace {

using Death = std::pair<int32_t, int32_t>;

class BulletTest : public ActorFixture {
protected:
    // The hero exists before play begins, since contacts are judged against the current hero and
    // the state of the round. The frame at the end lets the hero settle before a test uses it.
    void SetUp() override {
        ActorFixture::SetUp();
        m_hero = &SpawnHero();
        WatchDeaths();
        SetState(Globals::GameType::GameIng);
        Frames(1);
    }
    // Makes a projectile without a shooter, high above the hero at y = 2 and named by its role id,
    // as launched ones are. Its body is there on return, so tests set a velocity at once.
    Bullet& Shot(int roleId, BulletType type, float forceX = 0.0f) {
        engine::GameObject* obj = Spawn("Prefabs/T/shell", {0.0f, 2.0f, 0.0f});
        obj->SetName(std::to_string(roleId));
        Bullet& b = obj->AddComponent<Bullet>();
        b.BulletRoleConfig = Role(roleId);
        b.BulletType = type;
        b.ForceX = forceX;
        return b;
    }
    // Hands the contact straight to the projectile, with no flight or real collision. Just the
    // other object is filled in.
    void Hit(Bullet& b, engine::GameObject& other) {
        engine::Collision2D c;
        c.gameObject = &other;
        b.OnCollisionEnter2D(c);
    }
    Hero* m_hero = nullptr;
};

TEST_F(BulletTest, AShotReachingTheHeadEndsTheRoundEvenOnAMonsterOnThatLayer) {
    Bullet& b = Shot(3002, BulletType::Bullet);
    // The reference turns false once the object is destroyed, whereas b must not be used after
    // that.
    const engine::Ref<engine::GameObject> shot(&b.GetGameObject());
    b.Rig2D->SetVelocity({3.0f, 0.0f});
    m_hero->HeroRigidbody2D->SetSimulated(true);
    m_hero->HeroRigidbody2D->SetVelocity({1.0f, 1.0f});
    Monster& onHead = SpawnMonster(2001);
    // The layer makes the difference: a monster of this same role on its own layer leaves the shot
    // alone in a later test.
    onHead.GetGameObject().SetLayer(11);
    Hit(b, onHead.GetGameObject());
    EXPECT_EQ(State(), Globals::GameType::GameOver);
    // The second number is 0 for a shot; a shell gives 1.
    EXPECT_EQ(m_deaths.seen, (std::vector<Death>{{1, 0}}));
    EXPECT_EQ(m_hero->HeroRigidbody2D->GetVelocity(), glm::vec2(0.0f));
    const auto effects = EffectsAt("Prefabs/Particles/blood");
    ASSERT_EQ(effects.size(), 1u);
    // The blood is 0.2 above the hero's place at y = -0.6, although the object hit stands at the
    // origin.
    EXPECT_LT(glm::length(effects[0] - glm::vec3(0.0f, -0.4f, 0.0f)), 1e-5f);
    Frames(1);
    EXPECT_FALSE(shot) << "the shot is gone";
}

TEST_F(BulletTest, AShellOnTheHeadBlackensTheHeroWithOrWithoutAnEffect) {
    struct Case {
        int role;
        size_t effects;
    };
    for (const Case c : {Case{3001, 0u}, Case{3004, 1u}}) {
        // Contacts outside play have no effect, so the round is put back into play for each case.
        SetState(Globals::GameType::GameIng);
        m_deaths.seen.clear();
        Bullet& b = Shot(c.role, BulletType::PaoDan);
        const glm::vec3 at = b.GetTransform().GetPosition();
        Hit(b, m_hero->GetTransform().Find("topU")->GetGameObject());
        EXPECT_EQ(m_deaths.seen, (std::vector<Death>{{1, 1}})) << c.role;
        // The case without an effect runs first, so the single effect counted in the second case
        // is its own.
        const auto effects = EffectsAt("Prefabs/Particles/blood");
        ASSERT_EQ(effects.size(), c.effects) << c.role;
        if (c.effects) {
            EXPECT_EQ(effects[0], at) << "at the shell";
        }
    }
}

TEST_F(BulletTest, AShotKillsAGunnerEvenADeadOneAndIsUsedUp) {
    ShooterMonster& gunner = SpawnMonster<ShooterMonster>(2100, {1.0f, 0.0f, 0.0f});
    // Set by hand because no frame runs between the spawn and the hit.
    gunner.m_teachAnimator = gunner.GetComponent<engine::Animator>();
    // Dead beforehand, so it is the "die" state, the blood and the used-up shot that prove the hit
    // was handled.
    gunner.IsDie = true;
    Bullet& b = Shot(3002, BulletType::Bullet);
    const engine::Ref<engine::GameObject> shot(&b.GetGameObject());
    Hit(b, gunner.GetGameObject());
    EXPECT_TRUE(gunner.IsDie);
    EXPECT_EQ(gunner.m_teachAnimator->GetCurrentStateName(), "die");
    const auto effects = EffectsAt("Prefabs/Particles/blood");
    ASSERT_EQ(effects.size(), 1u);
    // The gunner stands at (1, 0), so its blood appears 0.1 above it.
    EXPECT_LT(glm::length(effects[0] - glm::vec3(1.0f, 0.1f, 0.0f)), 1e-5f);
    EXPECT_TRUE(m_deaths.seen.empty());
    Frames(1);
    EXPECT_FALSE(shot);
}

TEST_F(BulletTest, OtherMonstersAndContactsOutsidePlayLeaveTheShotBouncing) {
    Bullet& b = Shot(3002, BulletType::Bullet);
    const engine::Ref<engine::GameObject> shot(&b.GetGameObject());
    Hit(b, SpawnMonster<YunMonster>(2103).GetGameObject());
    Hit(b, SpawnMonster(2001).GetGameObject());
    SetState(Globals::GameType::Stop);
    // This contact would end the round in play; in the Stop state it must leave both the hero and
    // the shot alone.
    Hit(b, m_hero->GetTransform().Find("topU")->GetGameObject());
    Frames(1);
    EXPECT_TRUE(shot);
    EXPECT_TRUE(m_deaths.seen.empty());
}

TEST_F(BulletTest, ABoomerangIsPushedBackAfterEachLineItMeets) {
    Bullet& b = Shot(3003, BulletType::Boomerang, 60.0f);
    engine::GameObject& line = m_engine->CreateGameObject("Line");
    b.Rig2D->SetVelocity({2.0f, 0.0f});
    Hit(b, line);
    Run(0.06f);
    EXPECT_FLOAT_EQ(b.Rig2D->GetVelocity().x, 2.0f) << "not before 0.1 s";
    // 0.16 s after the contact the delayed push has been given, and the drop of 60 * kStep shows
    // it acted for a single step.
    Run(0.1f);
    const float afterOne = b.Rig2D->GetVelocity().x;
    EXPECT_NEAR(afterOne, 2.0f - 60.0f * kStep, 1e-3f) << "one push of (-ForceX, 0) for one step";
    // Measured from the speed after the first push, so a push that went on acting would show up
    // here as well.
    Hit(b, line);
    Run(0.16f);
    EXPECT_NEAR(b.Rig2D->GetVelocity().x, afterOne - 60.0f * kStep, 1e-3f) << "a second line, a second push";
    EXPECT_TRUE(b.GetGameObject().ActiveSelf());

    Bullet& plain = Shot(3002, BulletType::Bullet, 60.0f);
    // Moved well away from the boomerang, which is still flying, so that the two cannot meet.
    plain.GetTransform().SetPosition({-1.5f, 4.0f, 0.0f});
    plain.Rig2D->SetVelocity({2.0f, 0.0f});
    Hit(plain, line);
    Run(0.2f);
    EXPECT_FLOAT_EQ(plain.Rig2D->GetVelocity().x, 2.0f) << "only boomerangs come back";
}

TEST_F(BulletTest, TheGunLaunchAimsAtTheHerosSideAndTheShooterOwnsTheShot) {
    struct Case {
        float heroX;
        float expectForce;
    };
    // The gunner stands at x = 1.0. A hero at exactly 1.0 counts as being on the left, so the
    // force is positive just for a hero strictly to the right.
    for (const Case c : {Case{2.0f, 50.0f}, Case{1.0f, -50.0f}, Case{-1.0f, -50.0f}}) {
        m_hero->GetTransform().SetPosition({c.heroX, -0.6f, 0.0f});
        ShooterMonster& gunner = SpawnMonster<ShooterMonster>(2100, {1.0f, 0.0f, 0.0f});
        engine::GameObject* shot = gunner.ShootBullet();
        ASSERT_NE(shot, nullptr);
        auto* b = shot->GetComponent<Bullet>();
        EXPECT_EQ(b->ForceX, c.expectForce) << "hero at " << c.heroX;
        EXPECT_EQ(shot->GetName(), "3002");
        EXPECT_EQ(b->BulletType, BulletType::Bullet);
        // The launch point lies (0.2, 0.1) from the gunner's position (1, 0).
        EXPECT_EQ(shot->GetTransform().GetPosition(), glm::vec3(1.2f, 0.1f, 0.0f)) << "from shootPos";
        ASSERT_TRUE(gunner.ChildObjList);
        EXPECT_EQ(gunner.ChildObjList->back().Get(), shot);
        if (c.expectForce > 0.0f) {  // a shot sent left runs into its own gunner
            Frames(1);
            ASSERT_TRUE(b->Rig2D);
            // One frame of a force of 50 on a body at rest gives 50 * kStep.
            EXPECT_NEAR(b->Rig2D->GetVelocity().x, 50.0f * kStep, 1e-3f);
            EXPECT_NEAR(b->Rig2D->GetVelocity().y, 10.0f * kStep, 1e-3f) << "the gunner's own up force";
        }
        // The shot is destroyed separately from its gunner, and the frame clears both before the
        // next gunner is spawned in the same place.
        m_engine->Destroy(gunner.GetGameObject());
        m_engine->Destroy(shot);
        Frames(1);
    }
}

TEST_F(BulletTest, AThrownBoomerangSpins) {
    Monster& axeman = SpawnMonster(2101);
    // The launch works on a plain Monster too: what is thrown follows from its role record.
    engine::GameObject* shot = LaunchGunBullet(axeman);
    ASSERT_NE(shot, nullptr);
    auto* b = shot->GetComponent<Bullet>();
    EXPECT_EQ(b->BulletType, BulletType::Boomerang);
    ASSERT_TRUE(b->BulletAnimator);
    EXPECT_EQ(b->BulletAnimator->GetCurrentStateName(), "run");
}

}  // namespace
}  // namespace game::test
