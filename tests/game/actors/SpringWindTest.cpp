// The spring pad and the wind through their real templates: what they push, when, and the
// spring's bounce.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "HazardFixture.h"
#include "actors/monsters/SpringChildMonster.h"
#include "actors/monsters/SpringMonster.h"
#include "actors/monsters/WindMonster.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace game::test {
namespace {

class SpringWindTest : public HazardFixture {
protected:
    SpringMonster& Spring(int role, glm::vec3 at, int id) {
        SpringMonster& spring = SpawnMonster<SpringMonster>(role, at);
        // Has to be set before the first frame runs, because the set-up in that frame hands it on
        // to the pad's child as FaId. It is also the number under which the pad receives its
        // bounce message.
        spring.Id = id;
        Frames(1);
        return spring;
    }
    // The top of the pad's collider.
    static float PadTop(const SpringMonster& spring) {
        // The bounds are in world space, so the result can be compared with object positions
        // directly.
        return spring.m_springChildMonster->GetGameObject()
            .GetComponent<engine::Collider2D>()
            ->GetBounds()
            .max.y;
    }
};

TEST_F(SpringWindTest, ThePadThrowsALineThatRestsOnIt) {
    SpringMonster& spring = Spring(2293, {0.0f, -0.5f, 0.0f}, 3);
    ASSERT_TRUE(spring.m_springChildMonster);
    EXPECT_EQ(spring.m_springChildMonster->UpForce, 12000.0f);
    EXPECT_EQ(spring.m_springChildMonster->FaId, 3u);
    const float top = PadTop(spring);
    // The line is 0.06 tall and its centre lies 0.03 above the pad, so its lower edge just touches
    // the collider.
    engine::GameObject& line = Line({0.0f, top + 0.03f}, {0.8f, 0.06f});
    SetState(Globals::GameType::GameIng);
    float highest = At(line).y;
    bool bounced = false;
    // Both results are collected frame by frame over 0.8 s, because the line may have fallen back
    // and the bounce may be over by the end of the loop.
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        highest = std::max(highest, At(line).y);
        bounced = bounced || spring.m_teachAnimator->GetCurrentStateName() == "run";
    }
    EXPECT_GT(highest, top + 0.3f) << "thrown well clear of the pad";
    EXPECT_TRUE(bounced);
}

TEST_F(SpringWindTest, ThePadPushesInAnyStateButNotScenery) {
    SpringMonster& spring = Spring(2293, {0.0f, -0.5f, 0.0f}, 4);
    const float top = PadTop(spring);
    engine::GameObject& line = Line({0.0f, top + 0.03f}, {0.8f, 0.06f});
    // Play has already ended here, so a push that depended on the playing state would leave the
    // line lying on the pad.
    SetState(Globals::GameType::GameOver);
    Run(0.3f);
    EXPECT_GT(At(line).y, top + 0.2f) << "also after the round has ended";
    // Scenery lying on the pad gets nothing (it has no body to push, and must not be frozen).
    engine::GameObject& slab = Box("slab", PhysicsLayers::Scenery, {0.0f, top + 0.05f}, {0.3f, 0.1f});
    auto& body = slab.AddComponent<engine::Rigidbody2D>();
    body.SetMass(1.0f);
    // Without gravity the slab neither sinks nor settles, so a change of height could only come
    // from the pad.
    body.SetGravityScale(0.0f);
    Run(0.3f);
    EXPECT_NEAR(At(slab).y, top + 0.05f, 0.02f);
}

TEST_F(SpringWindTest, ABounceInProgressIsNotRestarted) {
    SpringMonster& spring = Spring(2207, {0.0f, -0.5f, 0.0f}, 5);
    engine::Animator* animator = spring.m_teachAnimator.Get();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetCurrentStateName(), "stand");
    // Dispatch reaches the pad at once: the state is checked on the next line without a frame in
    // between.
    MsgMng::Dispatch(5, MsgTypeEnum::SpringPlayAnimatorEvent, {});
    EXPECT_EQ(animator->GetCurrentStateName(), "run");
    Run(0.2f);
    // Read partway through the bounce. A restart would set it back to the beginning, and since no
    // frame runs before the comparison, the two values must be exactly equal.
    const float into = animator->GetNormalizedTime();
    MsgMng::Dispatch(5, MsgTypeEnum::SpringPlayAnimatorEvent, {});
    EXPECT_EQ(animator->GetNormalizedTime(), into) << "the bounce runs on";
    MsgMng::Dispatch(6, MsgTypeEnum::SpringPlayAnimatorEvent, {});
    Run(0.4f);
    EXPECT_EQ(animator->GetCurrentStateName(), "stand") << "back to rest by itself";
    spring.TearDown();
    // After the tear-down the message table must hold no entry for this pad's number, or a later
    // message would still be delivered to it.
    EXPECT_FALSE(MsgMng::Instance()->HasPair(5, 768));
}

TEST_F(SpringWindTest, TheWindPushesABodyOnlyWhileItIsInside) {
    // With gravity off the ball rises at a steady 2 units a second, and nothing but the wind can
    // change its sideways speed.
    m_physics->SetGravity({0.0f, 0.0f});
    WindMonster& wind = SpawnMonster<WindMonster>(2294, {0.0f, 1.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(wind.m_v2, glm::vec2(8.0f, 0.0f));
    engine::GameObject& ball = m_engine->CreateGameObject("ball");
    ball.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    ball.AddComponent<engine::CircleCollider2D>().SetRadius(0.05f);
    auto& body = ball.AddComponent<engine::Rigidbody2D>();
    body.SetMass(1.0f);
    body.SetVelocity({0.0f, 2.0f});  // up through the 0.9 tall area
    SetState(Globals::GameType::GameIng);
    // Takes the ball to y = 0.4. The area is centred on 1.0 and 0.9 tall, so it begins at 0.55,
    // and a ball of radius 0.05 first touches it at 0.5.
    Run(0.2f);
    EXPECT_NEAR(body.GetVelocity().x, 0.0f, 1e-4f) << "below the area: no push";
    std::vector<float> inside;
    for (int i = 0; i < 60; ++i) {
        const float vx = body.GetVelocity().x;
        Frames(1);
        const float y = At(ball).y;
        const float dv = body.GetVelocity().x - vx;
        // The ball overlaps the area from about 0.5 to 1.5. Frames near either edge are not
        // judged, because the overlap may begin or end a step early or late there.
        if (y > 0.6f && y < 1.4f) inside.push_back(dv);
        if (y > 1.55f) {
            EXPECT_NEAR(dv, 0.0f, 1e-4f) << "above it, at y " << y;
        }
    }
    ASSERT_FALSE(inside.empty());
    // A force of 8 on a mass of 1 adds 8 * 0.02 = 0.16 in one step. Two pushes in the same step
    // would give 0.32 and fail.
    for (float dv : inside) EXPECT_NEAR(dv, 8.0f * kStep, 1e-3f) << "one push a step inside";
}

TEST_F(SpringWindTest, TheWindRestsOutsidePlayAndMovesAChildsParentBody) {
    m_physics->SetGravity({0.0f, 0.0f});
    SpawnMonster<WindMonster>(2294, {0.0f, 1.0f, 0.0f});
    engine::GameObject& carrier = m_engine->CreateGameObject("carrier");
    carrier.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    auto& body = carrier.AddComponent<engine::Rigidbody2D>();
    body.SetMass(1.0f);
    engine::GameObject& part = m_engine->CreateGameObject("part");
    // The part keeps its local position at the origin and so sits on the carrier, inside the wind.
    // It has a collider but no body, so the push has to find its way to the parent's body.
    part.GetTransform().SetParent(&carrier.GetTransform(), false);
    part.AddComponent<engine::BoxCollider2D>().SetSize({0.1f, 0.1f});
    Run(0.3f);
    EXPECT_EQ(body.GetVelocity().x, 0.0f) << "no push while the round waits";
    SetState(Globals::GameType::GameIng);
    Run(0.2f);
    // Pushed in every step of the overlap (it starts a step or two after play does).
    EXPECT_NEAR(body.GetVelocity().x, 8.0f * 0.2f, 8.0f * 3 * kStep) << "the part's parent body is pushed";
}

// A wind area neither stops a stroke nor keeps one from starting in it, silent or not: the line
// drawn there is what the wind then throws.
TEST_F(SpringWindTest, AStrokeCrossesAWindAreaThatThenPushesTheLine) {
    m_physics->SetGravity({0.0f, 0.0f});
    engine::GameObject& lines = m_engine->CreateGameObject("Lines");
    DrawLine& draw = m_engine->CreateGameObject("DrawLine").AddComponent<DrawLine>();
    draw.LineFather = &lines;
    draw.material2D = std::make_shared<engine::PhysicsMaterial2D>();
    for (const int role : {2208, 2209}) {
        SCOPED_TRACE(role);
        // The round of the first role ended in play, so the state has to go back to waiting before
        // the next line is drawn.
        SetState(Globals::GameType::GameReday);
        // Removes the line drawn for the previous role, since the check below expects exactly one
        // child.
        draw.ClearnAll();
        WindMonster& wind = SpawnMonster<WindMonster>(role, {0.0f, 1.0f, 0.0f});
        Frames(1);
        std::vector<glm::vec2> points;
        // Eleven points from x = -0.2 to 0.2 at the height of the wind's centre, so the stroke
        // starts and ends inside the area.
        for (int i = 0; i <= 10; ++i) points.push_back({-0.2f + 0.04f * static_cast<float>(i), 1.0f});
        Stroke(points);
        ASSERT_EQ(lines.GetTransform().GetChildCount(), 1u);
        engine::GameObject& line = lines.GetTransform().GetChild(0).GetGameObject();
        EXPECT_EQ(line.GetComponent<engine::LineRenderer>()->GetPositionCount(), points.size())
            << "every point kept, inside the area too";
        auto* body = line.GetComponent<engine::Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        SetState(Globals::GameType::GameIng);
        Run(0.2f);
        // Force over mass times 0.2 s would be the speed with a push in every step. Half of it is
        // enough, which leaves room for a late first overlap and for drag.
        EXPECT_GT(body->GetVelocity().x, 0.5f * wind.m_v2.x / DrawLine::kMass * 0.2f) << "blown along";
        // Otherwise the first wind would still be blowing when the second role is tried, and the
        // line would be pushed by both.
        m_engine->Destroy(wind.GetGameObject());
        Frames(1);
    }
}

// The leaves stream from where the level puts the wind, from its first frame on: none are left
// behind where the template was made.
TEST_F(SpringWindTest, TheWindsLeavesStayInsideItsArea) {
    const glm::vec2 at{1.2f, 2.5f};
    WindMonster& wind = SpawnMonster<WindMonster>(2208, {at, 0.0f});
    engine::Transform* leaves = wind.GetTransform().Find("leaves");
    ASSERT_NE(leaves, nullptr);
    const auto* stream = leaves->GetGameObject().GetComponent<engine::ParticleSystem>();
    ASSERT_NE(stream, nullptr);
    // The checks inside the loop hold trivially while there are no leaves, so the highest count is
    // kept to prove that some were really looked at.
    size_t most = 0;
    for (int i = 0; i < 30; ++i) {  // 0.6 s: no leaf is old enough to have blown out yet
        Frames(1);
        for (const auto& leaf : stream->GetParticles()) {
            EXPECT_NEAR(leaf.position.x, at.x, 0.7f) << "frame " << i;
            EXPECT_NEAR(leaf.position.y, at.y, 0.45f) << "frame " << i;
        }
        most = std::max(most, stream->GetParticleCount());
    }
    EXPECT_GT(most, 0u) << "the wind shows its leaves";
}

}  // namespace
}  // namespace game::test
