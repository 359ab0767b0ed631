// Strokes from pointer input: where they may start, how they grow, what a finished one becomes.

#include <gtest/gtest.h>

#include "ActorFixture.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "shell/Math.h"

namespace game::test {
namespace {

class Drawing : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        m_lines = &m_engine->CreateGameObject("Lines");
        m_draw = &m_engine->CreateGameObject("DrawLine").AddComponent<DrawLine>();
        m_draw->LineFather = m_lines;
        m_draw->material2D = std::make_shared<engine::PhysicsMaterial2D>();
        SetState(Globals::GameType::GameReday);
        Math::IsShock = true;
        Frames(1);
    }
    size_t LineCount() const { return m_lines->GetTransform().GetChildCount(); }
    engine::GameObject& LineAt(size_t i) const { return m_lines->GetTransform().GetChild(i).GetGameObject(); }
    static void ExpectNear(glm::vec2 a, glm::vec2 b) {
        EXPECT_NEAR(a.x, b.x, 2e-3f);
        EXPECT_NEAR(a.y, b.y, 2e-3f);
    }

    engine::GameObject* m_lines = nullptr;
    DrawLine* m_draw = nullptr;
};

TEST_F(Drawing, AThreePointStrokeBecomesAHeavyBodyWithAFourPointOutline) {
    const std::vector<glm::vec2> points = {{-1.0f, 2.0f}, {-0.5f, 2.1f}, {0.0f, 2.0f}};
    Stroke(points);
    ASSERT_EQ(LineCount(), 1u);
    engine::GameObject& line = LineAt(0);
    EXPECT_EQ(line.GetName(), "Line");
    EXPECT_EQ(line.GetLayer(), 0);
    auto* collider = line.GetComponent<engine::PolygonCollider2D>();
    ASSERT_NE(collider, nullptr);
    const auto& outline = collider->GetPoints();
    ASSERT_EQ(outline.size(), 4u);
    for (size_t i = 0; i < 3; ++i) ExpectNear(outline[i], points[i]);
    ExpectNear(outline[3], points[2] + glm::vec2(0.04f, 0.03f));
    EXPECT_EQ(collider->GetOffset(), glm::vec2(-0.015f, -0.015f));
    EXPECT_EQ(collider->GetSharedMaterial(), m_draw->material2D);
    auto* body = line.GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->GetUseAutoMass());
    EXPECT_FLOAT_EQ(body->GetMass(), 90.0f);
    EXPECT_EQ(body->GetCollisionDetectionMode(), engine::CollisionDetectionMode2D::Continuous);
    EXPECT_EQ(State(), Globals::GameType::GameIng) << "the first finished stroke starts the round";
    EXPECT_FALSE(m_draw->line) << "no stroke is open";
    const float y = line.GetTransform().GetPosition().y;
    Run(0.3f);
    EXPECT_LT(line.GetTransform().GetPosition().y, y - 0.1f) << "it falls";
}

TEST_F(Drawing, TheOutlineGoesBackThroughEveryNinthPoint) {
    struct Case {
        int points;
        std::vector<int> back;
    };
    for (const Case& c : {Case{3, {2}}, Case{10, {9, 0}}, Case{19, {18, 9, 0}}, Case{20, {19, 10, 1}}}) {
        m_draw->ClearnAll();
        Frames(1);  // the old lines go at the end of the frame
        SetState(Globals::GameType::GameIng);
        std::vector<glm::vec2> stroke;
        for (int i = 0; i < c.points; ++i)
            stroke.push_back(
                {-1.5f + 0.1f * static_cast<float>(i), 3.0f + 0.01f * static_cast<float>(i % 3)});
        Stroke(stroke);
        const auto& pts = m_draw->posList;
        ASSERT_EQ(pts.size(), static_cast<size_t>(c.points) + c.back.size()) << c.points << " points";
        for (size_t k = 0; k < c.back.size(); ++k)
            ExpectNear(pts[static_cast<size_t>(c.points) + k],
                       pts[static_cast<size_t>(c.back[k])] + glm::vec2(0.04f, 0.03f));
        Frames(1);
    }
}

TEST_F(Drawing, APressOnTheInterfaceOpensNoStroke) {
    engine::GameObject* button = Spawn("Prefabs/T/button");
    button->GetTransform().SetParent(&m_engine->Find("UIRoot/UICanvas")->GetTransform(), false);
    Frames(1);
    Stroke({{-1.5f, 4.5f}, {-1.2f, 4.5f}, {-0.9f, 4.5f}});
    EXPECT_EQ(LineCount(), 0u);
    Stroke({{-1.5f, 2.0f}, {-1.2f, 2.0f}, {-0.9f, 2.0f}});
    EXPECT_EQ(LineCount(), 1u) << "away from the button drawing works";
}

TEST_F(Drawing, FinishedLinesSceneryAndNoDrawObjectsBlockTheStartOfAStroke) {
    struct Case {
        int layer;
        bool opens;
    };
    for (const Case c : {Case{0, false}, Case{13, false}, Case{14, false}, Case{8, true}, Case{10, true}}) {
        m_draw->ClearnAll();
        Frames(1);
        engine::GameObject& box = Box("block", c.layer, {0.0f, 2.0f}, {1.0f, 1.0f});
        Stroke({{0.0f, 2.0f}, {1.0f, 3.0f}, {1.5f, 3.5f}});
        EXPECT_EQ(LineCount(), c.opens ? 1u : 0u) << "layer " << c.layer;
        m_engine->Destroy(box);
        Frames(1);
    }
}

TEST_F(Drawing, AStrokeStopsAtABlockingObjectAndGoesOnOnlyFromItsEnd) {
    Box("wall", 13, {0.0f, 2.0f}, {0.2f, 2.0f});
    Press({-1.0f, 2.0f});
    Frames(1);
    for (glm::vec2 p :
         {glm::vec2{-0.6f, 2.0f}, glm::vec2{-0.3f, 2.0f}, glm::vec2{0.0f, 2.0f}, glm::vec2{0.5f, 2.0f}}) {
        Move(p);
        Frames(1);
    }
    EXPECT_EQ(m_draw->count, 3) << "no point on the wall nor beyond it";
    EXPECT_FALSE(m_draw->m_isJuLiOk);
    Move({-0.35f, 2.05f});  // back near the stroke's end
    Frames(1);
    EXPECT_EQ(m_draw->count, 4);
    Move({-0.25f, 2.05f});
    Frames(1);
    EXPECT_EQ(m_draw->count, 4) << "each point must stay near the last one until the stroke ends";
    Move({-0.29f, 2.05f});
    Frames(1);
    EXPECT_EQ(m_draw->count, 5);
    Release({-0.29f, 2.05f});
    Frames(1);
    EXPECT_TRUE(m_draw->m_isJuLiOk);
}

TEST_F(Drawing, HoldingStillAddsNoPointAndDoesNotVibrate) {
    Press({-1.0f, 2.0f});
    Frames(1);
    EXPECT_EQ(m_draw->count, 1);
    const int buzzes = m_input->GetVibrationCount();
    EXPECT_EQ(buzzes, 1);
    Frames(10);
    EXPECT_EQ(m_draw->count, 1);
    EXPECT_EQ(m_input->GetVibrationCount(), buzzes);
    Math::IsShock = false;
    Move({-0.8f, 2.0f});
    Frames(1);
    EXPECT_EQ(m_draw->count, 2);
    EXPECT_EQ(m_input->GetVibrationCount(), buzzes) << "vibration switched off";
    Math::IsShock = true;
}

TEST_F(Drawing, ShortStrokesStayUnfinishedAndTheNextPressOpensANewOne) {
    Stroke({{-1.0f, 2.0f}, {-0.8f, 2.0f}});
    ASSERT_EQ(LineCount(), 1u);
    EXPECT_EQ(LineAt(0).GetComponent<engine::PolygonCollider2D>(), nullptr);
    EXPECT_EQ(LineAt(0).GetLayer(), 15);
    EXPECT_EQ(State(), Globals::GameType::GameReday);
    Stroke({{-1.0f, 3.0f}, {-0.8f, 3.0f}, {-0.6f, 3.0f}});
    ASSERT_EQ(LineCount(), 2u);
    EXPECT_NE(LineAt(1).GetComponent<engine::PolygonCollider2D>(), nullptr);
    EXPECT_EQ(LineAt(0).GetComponent<engine::PolygonCollider2D>(), nullptr);
}

TEST_F(Drawing, ClearingRemovesEveryLineAndTheNextPressStartsAfresh) {
    Stroke({{-1.0f, 2.0f}, {-0.8f, 2.0f}, {-0.6f, 2.0f}});
    Press({-1.0f, 3.0f});
    Frames(1);
    m_draw->ClearnAll();
    Frames(1);
    EXPECT_EQ(LineCount(), 0u);
    EXPECT_EQ(m_draw->count, 0);
    EXPECT_TRUE(m_draw->posList.empty());
    Release({-1.0f, 3.0f});
    Frames(1);
    Stroke({{1.0f, 2.0f}, {1.2f, 2.0f}, {1.4f, 2.0f}});
    ASSERT_EQ(LineCount(), 1u);
    EXPECT_EQ(m_draw->posList.size(), 4u);
}

TEST_F(Drawing, NothingIsDrawnWhileTheRoundIsStoppedOrOver) {
    for (Globals::GameType state : {Globals::GameType::Stop, Globals::GameType::GameOver}) {
        SetState(state);
        Stroke({{-1.0f, 2.0f}, {-0.8f, 2.0f}, {-0.6f, 2.0f}});
        EXPECT_EQ(LineCount(), 0u);
    }
}

TEST_F(Drawing, EveryStrokeStartAnnouncesItself) {
    int begun = 0;
    MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent,
                        MsgHandler::FromCallable([&begun](Msg&) { ++begun; }, nullptr));
    Stroke({{-1.0f, 2.0f}, {-0.8f, 2.0f}, {-0.6f, 2.0f}});
    Stroke({{1.0f, 2.0f}, {0.8f, 2.0f}});
    EXPECT_EQ(begun, 2);
}

TEST_F(Drawing, FreezingStopsTheFinishedLines) {
    Stroke({{-1.0f, 2.0f}, {-0.8f, 2.0f}, {-0.6f, 2.0f}});
    m_draw->GameOver();
    auto* body = LineAt(0).GetComponent<engine::Rigidbody2D>();
    EXPECT_EQ(body->GetConstraints(), engine::RigidbodyConstraints2D::FreezeAll);
    const glm::vec3 at = LineAt(0).GetTransform().GetPosition();
    Run(0.5f);
    EXPECT_NEAR(LineAt(0).GetTransform().GetPosition().y, at.y, 1e-3f);
}

TEST_F(Drawing, TheDrawingObjectTouchingAHeadPartKillsTheHero) {
    Hero& hero = SpawnHero();
    WatchDeaths();
    struct Case {
        const char* part;
        const char* line;
    };
    for (const Case c : {Case{"topU", "碰到了 4"}, Case{"topL", "碰到了 5"}, Case{"topR", "碰到了 6"}}) {
        SetState(Globals::GameType::GameIng);
        m_deaths.seen.clear();
        engine::Collision2D hit;
        hit.gameObject = &hero.GetTransform().Find(c.part)->GetGameObject();
        m_draw->OnCollisionEnter2D(hit);
        EXPECT_EQ(State(), Globals::GameType::GameOver);
        EXPECT_EQ(m_deaths.seen, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}})) << c.part;
        EXPECT_TRUE(m_log.Contains(c.line)) << c.part;
        m_draw->OnCollisionEnter2D(hit);
        EXPECT_EQ(m_deaths.seen.size(), 1u) << "not again once the round is over";
    }
    EXPECT_EQ(hero.HeroAnimator->GetCurrentStateName(), "Die(Right)");
}

}  // namespace
}  // namespace game::test
