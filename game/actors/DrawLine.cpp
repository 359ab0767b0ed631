#include "actors/DrawLine.h"

#include <glm/geometric.hpp>

#include "actors/Hero.h"
#include "actors/HeroAnimEnum.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SegmentDistance.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/UiSystem.h"
#include "shell/Globals.h"
#include "shell/Math.h"
#include "shell/MsgMng.h"

namespace game {
namespace {

constexpr glm::vec2 kColliderOffset{-0.015f, -0.015f};
// Every ninth point of the stroke, walked backwards, closes the outline. A quick stroke has its
// points far apart, and the edge between two of them would cut across the inside of a bend (an
// arch over the hero would become a wedge falling on him): where the stroke between them strays
// further than this from that edge, the edge also goes through the point that strays most.
constexpr int kReturnStride = 9;
constexpr float kReturnSlack = 0.03f;

// Appends, in falling order, the indices strictly between `from` and `to` (from > to) that the
// return edge must go through for the edge to follow the stroke within kReturnSlack.
void FollowBend(const std::vector<glm::vec2>& points, int from, int to, std::vector<int>& out) {
    int worst = -1;
    float worstDistance = kReturnSlack;
    for (int i = to + 1; i < from; ++i) {
        const float d =
            engine::PointSegmentDistance(points[static_cast<size_t>(i)], points[static_cast<size_t>(from)],
                                         points[static_cast<size_t>(to)]);
        if (d > worstDistance) {
            worst = i;
            worstDistance = d;
        }
    }
    if (worst < 0) return;
    FollowBend(points, from, worst, out);
    out.push_back(worst);
    FollowBend(points, worst, to, out);
}

}  // namespace

engine::Input* DrawLine::GetInput() const {
    return GetEngine().GetSystem<engine::Input>();
}

// Without a physics world nothing blocks.
bool DrawLine::IsBlockedAt(glm::vec2 world) const {
    auto* physics = GetEngine().GetSystem<engine::PhysicsWorld>();
    return physics && physics->OverlapPoint(world, kBlockingLayers) != nullptr;
}

// The end point is tested first, then the path to it. A zero-length step casts no ray, as it has
// no direction.
bool DrawLine::IsBlockedBetween(glm::vec2 from, glm::vec2 to) const {
    if (IsBlockedAt(to)) return true;
    auto* physics = GetEngine().GetSystem<engine::PhysicsWorld>();
    const glm::vec2 step = to - from;
    const float length = glm::length(step);
    // A ray sees what it enters; what holds the pointer was tested above.
    return physics && length > 0.0f && physics->Raycast(from, step, length, kBlockingLayers).has_value();
}

bool DrawLine::IsPointerOverUi(glm::vec2 screenPoint) const {
    auto* ui = GetEngine().GetSystem<engine::UiSystem>();
    return ui && ui->IsPointerOverUI(screenPoint);
}

void DrawLine::Update() {
    const Globals::GameType state = Globals::Instance().CurGameType;
    if (state != Globals::GameType::GameIng && state != Globals::GameType::GameReday) return;
    engine::Input* input = GetInput();
    if (!input) return;
    const glm::vec2 screen = input->GetPointerPosition();
    const glm::vec2 world = input->ScreenToWorld(screen);

    if (input->GetPointerDown()) {
        if (IsPointerOverUi(screen) || IsBlockedAt(world)) {
            // Nothing opens here, and nothing left open may be joined to this press.
            if (!IsPointerOverUi(screen)) NoteStop(world);
            CloseStroke();
            return;
        }
        StartDraw();
    }
    if (input->GetPointer()) {
        // From its first point on, a stroke reaches neither into nor across a blocking object.
        if (count >= 1 && IsBlockedBetween(posList.back(), world)) {
            m_isJuLiOk = false;
            if (!m_stopped) NoteStop(posList.back());
            m_stopped = true;
            return;
        }
        // The interface is asked only where its answer decides something (a point to add, a
        // release): the hit test walks every canvas.
        const bool rejoining =
            !m_isJuLiOk && count >= 2 && glm::distance(world, posList.back()) > kRejoinDistance;
        const bool adds = line && !rejoining && (screen.x != mouseX || screen.y != mouseY);
        if ((adds || input->GetPointerUp()) && IsPointerOverUi(screen)) return;
        if (adds) Drawing();
    }
    if (input->GetPointerUp()) CloseStroke();
}

void DrawLine::NoteStop(glm::vec2 where) {
    ++m_stopCount;
    m_lastStop = where;
}

void DrawLine::CloseStroke() {
    if (line && count > 2) {
        EndDraw();
        return;
    }
    // Too short for a body: the line stays as drawn, and the next press starts afresh.
    line = nullptr;
    count = 0;
    m_isJuLiOk = true;
    m_stopped = false;
}

void DrawLine::StartDraw() {
    posList.clear();
    count = 0;
    m_isJuLiOk = true;
    m_stopped = false;
    engine::GameObject& obj = GetEngine().CreateGameObject("Line");
    // Made at the origin and kept there under the parent while it is drawn: local coordinates
    // are world ones until the stroke is finished.
    if (engine::GameObject* father = LineFather.Get())
        obj.GetTransform().SetParent(&father->GetTransform(), true);
    auto& renderer = obj.AddComponent<engine::LineRenderer>();
    renderer.SetMaterial(material);
    obj.SetLayer(kDrawingLayer);
    renderer.SetStartWidth(lineWidth);
    renderer.SetEndWidth(lineWidth);
    renderer.SetUseWorldSpace(false);
    renderer.SetPositionCount(0);
    line = &renderer;
    engine::Log::Info("DrawLine: a stroke begins");
    MsgMng::Dispatch(MsgTypeEnum::GameBeginDrawLineEvent, {});
}

void DrawLine::Drawing() {
    engine::LineRenderer* renderer = line.Get();
    engine::Input* input = GetInput();
    if (!renderer || !input) return;
    const glm::vec2 screen = input->GetPointerPosition();
    if (screen.x == mouseX && screen.y == mouseY) return;
    if (Math::IsShock) input->Vibrate(kVibrateMs);
    ++count;
    renderer->SetPositionCount(static_cast<size_t>(count));
    const glm::vec2 p = input->ScreenToWorld(screen);
    mouseX = screen.x;
    mouseY = screen.y;
    renderer->SetPosition(static_cast<size_t>(count - 1), {p.x, p.y, 0.0f});
    posList.push_back(p);
    m_stopped = false;
}

void DrawLine::EndDraw() {
    engine::LineRenderer* renderer = line.Get();
    if (!renderer) return;
    Globals& globals = Globals::Instance();
    if (globals.CurGameType == Globals::GameType::GameReday) globals.CurGameType = Globals::GameType::GameIng;
    m_isJuLiOk = true;
    engine::GameObject& obj = renderer->GetGameObject();
    auto& collider = obj.AddComponent<engine::PolygonCollider2D>();

    const int n = static_cast<int>(posList.size());
    const glm::vec2 shift{m_xianX, m_xianY};
    std::vector<int> back;
    for (int i = n - 1; i >= 0; i -= kReturnStride) {
        if (!back.empty()) FollowBend(posList, back.back(), i, back);
        back.push_back(i);
    }
    for (int i : back) posList.push_back(posList[static_cast<size_t>(i)] + shift);

    // The object moves to the outline's centroid and its points become local to it: the body's
    // mass data then stays small numbers however far from the origin the stroke was drawn.
    glm::vec2 centroid{0.0f};
    for (const glm::vec2& p : posList) centroid += p;
    if (!posList.empty()) centroid /= static_cast<float>(posList.size());
    obj.GetTransform().SetPosition({centroid, 0.0f});
    for (int i = 0; i < count; ++i) {
        const glm::vec2 p = posList[static_cast<size_t>(i)] - centroid;
        renderer->SetPosition(static_cast<size_t>(i), {p.x, p.y, 0.0f});
    }
    std::vector<glm::vec2> outline(posList.size());
    for (size_t i = 0; i < posList.size(); ++i) outline[i] = posList[i] - centroid;

    obj.SetLayer(kFinishedLineLayer);
    collider.SetOffset(kColliderOffset);
    collider.SetSharedMaterial(material2D);
    collider.SetPoints(outline);
    if (!obj.GetComponent<engine::Rigidbody2D>()) {
        auto& body = obj.AddComponent<engine::Rigidbody2D>();
        body.SetUseAutoMass(false);
        body.SetMass(kMass);
        body.SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    }
    line = nullptr;
    count = 0;
    m_stopped = false;
    ++m_finishedStrokes;
}

// Lines too short to have a body are skipped, having nothing to freeze.
void DrawLine::GameOver() {
    engine::GameObject* father = LineFather.Get();
    if (!father) return;
    for (engine::Transform* child : father->GetTransform().GetChildren())
        if (auto* body = child->GetGameObject().GetComponent<engine::Rigidbody2D>())
            body->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
}

void DrawLine::ClearnAll() {
    if (engine::GameObject* father = LineFather.Get()) {
        // Destruction is deferred, so the child list does not change under the walk.
        for (engine::Transform* child : father->GetTransform().GetChildren())
            GetEngine().Destroy(child->GetGameObject());
    }
    line = nullptr;
    posList.clear();
    count = 0;
    m_isJuLiOk = true;
    m_finishedStrokes = 0;
}

void DrawLine::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject;
    Globals& globals = Globals::Instance();
    if (!other || other->GetLayer() != PhysicsLayers::HeadSensor ||
        globals.CurGameType == Globals::GameType::GameOver)
        return;
    // Set before the message goes out, so handlers already see the round as over and further
    // contacts return early: one death per round.
    globals.CurGameType = Globals::GameType::GameOver;
    MsgMng::Dispatch(MsgTypeEnum::GameOverEvent, MakeMsgArgs(HeroAnimEnum::Die, int32_t{1}));
    Hero* hero = globals.CurHero.Get();
    // The sensor's name picks the death animation; any other name still ends the round but plays
    // none from here.
    const std::string& name = other->GetName();
    if (name == "topU") {
        engine::Log::Info("碰到了 4");
        if (hero) hero->PlayAnimator(HeroAnimEnum::Die);
    } else if (name == "topL") {
        engine::Log::Info("碰到了 5");
        if (hero) hero->PlayAnimator(HeroAnimEnum::DieL);
    } else if (name == "topR") {
        engine::Log::Info("碰到了 6");
        if (hero) hero->PlayAnimator(HeroAnimEnum::DieR);
    }
}

}  // namespace game
