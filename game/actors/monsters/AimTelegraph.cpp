/*
 * Shows a sight line and a beating glint while a shooter aims. Awake builds both once as hidden
 * children; Begin shows them and starts a countdown in m_left, Update runs it down, and End hides
 * them when it runs out or the round stops. Follow recomputes the positions every frame of the
 * aim, because the shooter and the hero may both move.
 */
#include "actors/monsters/AimTelegraph.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "actors/Feedback.h"
#include "actors/Hero.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/AppConst.h"
#include "shell/Globals.h"

namespace game {
namespace {

constexpr float kDepth = -0.25f;
// Over the characters, so that a sight across a figure stays seen.
constexpr int kSortingOrder = 14;
// The sight stops short of the head, so it points at him without covering his face.
constexpr float kShortOfHead = 0.12f;
constexpr float kHeadHeight = 0.3f;
constexpr float kGlintRadius = 0.07f;
constexpr float kGlintBeat = 0.25f;
const engine::Color kSightRed{0.937f, 0.2f, 0.31f, 0.85f};

}  // namespace

void AimTelegraph::Awake() {
    Build();
}

void AimTelegraph::Build() {
    engine::Engine& engine = GetEngine();
    // World-space children: the sight goes from muzzle to hero whichever way the body turns.
    engine::GameObject& sight = engine.CreateGameObject(kSightName, &GetTransform());
    auto& line = sight.AddComponent<engine::LineRenderer>();
    line.SetUseWorldSpace(true);
    line.SetSortingOrder(kSortingOrder);
    line.SetPositionCount(2);
    line.SetWidth(0.035f);
    line.SetColor(kSightRed);
    sight.SetActive(false);
    m_sight = &sight;
    m_line = &line;
    // Without a "shootPos" child m_muzzle stays empty, and Follow starts from the body's own
    // position.
    if (engine::Transform* muzzle = GetTransform().Find("shootPos")) m_muzzle = &muzzle->GetGameObject();

    engine::GameObject& glint = engine.CreateGameObject(kGlintName, &GetTransform());
    auto& star = glint.AddComponent<engine::SpriteRenderer>();
    star.SetSortingOrder(kSortingOrder + 1);
    engine::Shape ray;
    ray.kind = engine::ShapeKind::Polygon;
    ray.points = {{-kGlintRadius, 0.0f}, {0.0f, 0.02f}, {kGlintRadius, 0.0f}, {0.0f, -0.02f}};
    ray.fill = engine::Color{1.0f, 1.0f, 0.85f, 1.0f};
    star.AddShape(ray);
    // The same thin diamond is added a second time, turned a quarter, which makes a four-pointed
    // star.
    ray.rotation = 90.0f;
    star.AddShape(ray);
    glint.SetActive(false);
    m_glint = &glint;
}

void AimTelegraph::Begin(float seconds) {
    // A second call during an aim is ignored: it neither lengthens the countdown nor repeats the
    // click.
    if (IsAiming()) return;
    m_left = seconds;
    m_shown = 0.0f;
    if (engine::GameObject* sight = m_sight.Get()) sight->SetActive(true);
    if (engine::GameObject* glint = m_glint.Get()) glint->SetActive(true);
    PlaySoundEffect(AppConst::aimSound);
    // Placed now, so the sight does not show where the last aim left it.
    Follow();
}

void AimTelegraph::End() {
    // Only the countdown is cleared; m_shown stays, so AimedFor can still report the aim that just
    // ended.
    m_left = 0.0f;
    if (engine::GameObject* sight = m_sight.Get()) sight->SetActive(false);
    if (engine::GameObject* glint = m_glint.Get()) glint->SetActive(false);
}

void AimTelegraph::Update() {
    if (!IsAiming()) return;
    // A round that has ended has nothing more to warn of.
    if (Globals::Instance().CurGameType != Globals::GameType::GameIng) {
        End();
        return;
    }
    const float dt = GetEngine().GetTime().deltaTime;
    m_shown += dt;
    m_left -= dt;
    if (m_left <= 0.0f) {
        End();
        return;
    }
    Follow();
}

void AimTelegraph::Follow() {
    const engine::GameObject* muzzle = m_muzzle.Get();
    const glm::vec3 from = muzzle ? muzzle->GetTransform().GetPosition() : GetTransform().GetPosition();
    // With no hero both ends fall on the muzzle and the line has no length.
    glm::vec3 to = from;
    if (const Hero* hero = Globals::Instance().CurHero.Get()) {
        to = hero->GetTransform().GetPosition() + glm::vec3(0.0f, kHeadHeight, 0.0f);
        const glm::vec3 way = to - from;
        const float length = glm::length(way);
        // Shortens the way while keeping its direction: at length 2.0 the factor is 1.88 / 2.0 =
        // 0.94. Within 0.12 of the head the end stays at the head, which also avoids dividing by
        // zero.
        if (length > kShortOfHead) to = from + way * ((length - kShortOfHead) / length);
    }
    if (engine::LineRenderer* line = m_line.Get()) {
        line->SetPosition(0, {from.x, from.y, kDepth});
        line->SetPosition(1, {to.x, to.y, kDepth});
    }
    if (engine::GameObject* glint = m_glint.Get()) {
        // A slightly different depth from the line's keeps the two from sharing one plane at the
        // muzzle.
        glint->GetTransform().SetPosition({from.x, from.y, kDepth - 0.01f});
        // The size swings between 0.2 and 1.0, one full swing each 0.25 s, starting from 0.6 when
        // the aim begins.
        const float beat = 0.6f + 0.4f * std::sin(2.0f * std::numbers::pi_v<float> * m_shown / kGlintBeat);
        glint->GetTransform().SetLocalScale({beat, beat, 1.0f});
    }
}

}  // namespace game
