/*
 * Draws a two-point line along the ground from a walker towards the hero. Awake creates the line
 * once as a child object, already hidden, and Update then decides each frame whether it shows and
 * moves its ends. It only reads the walker's state and the hero's position, and changes neither.
 */
#include "actors/monsters/ReachTelegraph.h"

#include "actors/Hero.h"
#include "actors/monsters/WalkerMonster.h"
#include "config/RoleConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "shell/Globals.h"

namespace game {
namespace {

constexpr float kDepth = -0.05f;
// Just above the ground the walker stands on, under its feet.
constexpr float kAboveFeet = 0.02f;
constexpr int kSortingOrder = 3;
// Both colours share the same red and differ only in alpha, so showing or hiding the bar changes
// nothing but its opacity.
const engine::Color kReachRed{0.937f, 0.2f, 0.31f, 0.45f};
const engine::Color kHidden{0.937f, 0.2f, 0.31f, 0.0f};

}  // namespace

void ReachTelegraph::Awake() {
    m_walker = GetGameObject().GetComponent<WalkerMonster>();
    engine::GameObject& bar = GetEngine().CreateGameObject(kName, &GetTransform());
    auto& line = bar.AddComponent<engine::LineRenderer>();
    // The ends are given in world coordinates, so the walker's scale, which is mirrored when it
    // faces left, does not flip or stretch the bar.
    line.SetUseWorldSpace(true);
    line.SetPositionCount(2);
    line.SetWidth(0.05f);
    line.SetColor(kHidden);
    line.SetSortingOrder(kSortingOrder);
    // The bar stays active and is hidden by its colour: it is drawn ready from the level's first
    // frame, so showing it later costs a steady frame nothing.
    m_line = &line;
    m_bar = &bar;
}

bool ReachTelegraph::IsShown() const {
    return m_shown && m_bar.Get();
}

void ReachTelegraph::Update() {
    engine::GameObject* bar = m_bar.Get();
    const WalkerMonster* walker = m_walker.Get();
    if (!bar || !walker) return;
    const Hero* hero = Globals::Instance().CurHero.Get();
    const bool show = hero && walker->roleConfig && walker->m_playRun && !walker->IsDie && !walker->m_isEnd &&
                      Globals::Instance().CurGameType == Globals::GameType::GameIng;
    engine::LineRenderer* line = m_line.Get();
    if (!line) return;
    // The colour is written only when visibility changes. This relies on Awake having set the
    // hidden colour to match m_shown starting as false.
    if (m_shown != show) line->SetColor(show ? kReachRed : kHidden);
    m_shown = show;
    if (!show) return;
    const glm::vec3 at = GetTransform().GetPosition();
    // The bottom of the collider's bounds stands for the feet; without a collider the object's own
    // height is used.
    float feet = at.y;
    if (const auto* collider = GetGameObject().GetComponent<engine::Collider2D>())
        feet = collider->GetBounds().min.y;
    const float way = hero->GetTransform().GetPosition().x >= at.x ? 1.0f : -1.0f;
    m_from = at.x;
    // A walker at x 3 with the hero at x 1 and an AttackDis of 1.5 gets a bar from 3 to 1.5. A
    // hero at exactly the same x counts as being on the right.
    m_to = at.x + way * walker->roleConfig->AttackDis();
    line->SetPosition(0, {m_from, feet + kAboveFeet, kDepth});
    line->SetPosition(1, {m_to, feet + kAboveFeet, kDepth});
}

}  // namespace game
