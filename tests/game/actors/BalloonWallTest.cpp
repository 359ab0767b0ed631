// Balloons, lead-wire bombs and walls through their real templates: the balloon lets its load
// go only when something touches it in play, the bomb trails its fuse and gets its body then,
// and a wall kicks each bomb once.

#include <gtest/gtest.h>

#include "HazardFixture.h"
#include "actors/monsters/FollowEffectMonster.h"
#include "actors/monsters/QiQiuMonster.h"
#include "actors/monsters/WallForceMonster.h"
#include "engine/physics/CircleCollider2D.h"

namespace game::test {
namespace {

class BalloonWallTest : public HazardFixture {
protected:
    // A balloon at (0, 1) carrying a bomb just under it, bound as the level set-up binds them.
    void Carry() {
        m_balloon = &SpawnMonster<QiQiuMonster>(2210, {0.0f, 1.0f, 0.0f});
        m_bomb = &SpawnMonster<FollowEffectMonster>(2211, {0.0f, 0.55f, 0.0f});
        m_bomb->IsQiQiu = true;
        m_balloon->BangDingObjMonster = m_bomb;
        Frames(1);
    }
    // Something dropped onto the balloon from above.
    engine::GameObject& DropOnBalloon() {
        engine::GameObject& stone = m_engine->CreateGameObject("stone");
        stone.GetTransform().SetPosition({0.0f, 1.6f, 0.0f});
        stone.AddComponent<engine::CircleCollider2D>().SetRadius(0.05f);
        stone.AddComponent<engine::Rigidbody2D>().SetMass(1.0f);
        return stone;
    }
    QiQiuMonster* m_balloon = nullptr;
    FollowEffectMonster* m_bomb = nullptr;
};

TEST_F(BalloonWallTest, ATouchBeforePlayLeavesTheLoadHanging) {
    Carry();
    DropOnBalloon();
    Run(0.6f);  // lands on it while the round waits
    SetState(Globals::GameType::GameIng);
    Run(1.0f);
    EXPECT_TRUE(m_bomb->IsQiQiu);
    EXPECT_FALSE(m_bomb->Rig2D) << "no body while carried";
    EXPECT_NEAR(At(m_bomb->GetGameObject()).y, 0.55f, 1e-4f) << "not even falling";
    EXPECT_EQ(m_balloon->GetTransform().GetLocalScale(), glm::vec3(1.0f));
}

TEST_F(BalloonWallTest, ATouchInPlayBurstsTheBalloonAndDropsItsLoad) {
    Carry();
    SetState(Globals::GameType::GameIng);
    Run(0.5f);
    EXPECT_TRUE(m_bomb->IsQiQiu) << "nothing touched it yet";
    DropOnBalloon();
    Run(0.3f);
    EXPECT_FALSE(m_bomb->IsQiQiu);
    EXPECT_TRUE(m_balloon->m_collider2D->IsTrigger()) << "a burst balloon blocks nothing";
    EXPECT_EQ(EffectsAt("Prefabs/Particles/qiqiu_po").size(), 1u) << "the bomb's role has a hit effect";
    ASSERT_TRUE(m_bomb->Rig2D);
    Run(0.5f);
    EXPECT_LT(At(m_bomb->GetGameObject()).y, 0.3f) << "the bomb falls";
    EXPECT_NEAR(m_balloon->GetTransform().GetLocalScale().x, 0.0f, 0.01f) << "shrunk away";
    EXPECT_TRUE(m_balloon->GetGameObject().ActiveSelf()) << "and stays in the scene";
}

TEST_F(BalloonWallTest, TheFuseBurnsFromSetUpAndEndsWithTheBomb) {
    FollowEffectMonster& bomb = SpawnMonster<FollowEffectMonster>(2211, {0.5f, 0.5f, 0.0f});
    Frames(2);
    ASSERT_NE(bomb.m_leadId, 0);
    const auto fuse = EffectsAt("Prefabs/Particles/huoxian");
    ASSERT_EQ(fuse.size(), 1u);
    const glm::vec3 tip = bomb.m_leadWireEffect->GetTransform().GetPosition();
    EXPECT_NEAR(fuse[0].x, tip.x, 1e-4f);
    EXPECT_NEAR(fuse[0].y, tip.y, 1e-4f);
    EXPECT_FALSE(bomb.Rig2D) << "static until play begins";
    SetState(Globals::GameType::GameIng);
    Frames(1);
    ASSERT_TRUE(bomb.Rig2D);
    EXPECT_EQ(bomb.Rig2D->GetMass(), 2.0f);
    Run(0.3f);
    EXPECT_NEAR(EffectsAt("Prefabs/Particles/huoxian")[0].y,
                bomb.m_leadWireEffect->GetTransform().GetPosition().y, 1e-3f)
        << "the fuse follows the falling bomb";
    bomb.TearDown();
    Frames(2);
    EXPECT_TRUE(EffectsAt("Prefabs/Particles/huoxian").empty());
}

TEST_F(BalloonWallTest, AWallKicksEachLeadWireOnceAtItsFirstTouch) {
    m_physics->SetGravity({0.0f, 0.0f});
    SpawnMonster<WallForceMonster>(2212, {0.6f, 0.0f, 0.0f});
    SpawnMonster<WallForceMonster>(2212, {-0.6f, 0.0f, 0.0f});
    FollowEffectMonster& bomb = SpawnMonster<FollowEffectMonster>(2211, {0.0f, 0.0f, 0.0f});
    FollowEffectMonster& other = SpawnMonster<FollowEffectMonster>(2211, {0.0f, 0.8f, 0.0f});
    SetState(Globals::GameType::GameIng);
    Frames(1);
    ASSERT_TRUE(bomb.Rig2D);
    bomb.Rig2D->SetVelocity({3.0f, 0.0f});
    other.GetGameObject().SetLayer(PhysicsLayers::FinishedLine);  // not a lead wire any more
    other.Rig2D->SetVelocity({0.0f, -3.0f});
    Run(2.0f);  // it bounces from one wall to the other
    EXPECT_TRUE(bomb.m_isMeetWall);
    EXPECT_EQ(m_log.Count("okokokokok"), 1u) << "one kick however many walls it meets";
    EXPECT_FALSE(other.m_isMeetWall);
}

}  // namespace
}  // namespace game::test
