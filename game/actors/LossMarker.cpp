/*
 * Builds a ring and a flash round whatever ended the round and keeps them on it. Place measures
 * the target once to fix the radius and draws the shapes; after that Update only advances the
 * time, and Follow moves, scales and hides. Both go through Measure, and m_where holds the last
 * known centre for when the target is gone or inactive.
 */
#include "actors/LossMarker.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace game {
namespace {

// In front of everything on the field, characters included.
constexpr float kDepth = -0.5f;
constexpr int kSortingOrder = 20;
const engine::Color kRed{0.937f, 0.2f, 0.31f, 1.0f};
constexpr size_t kRingPoints = 40;
constexpr float kRingWidth = 0.05f;
const engine::Color kFlash{1.0f, 0.95f, 0.6f, 0.55f};

}  // namespace

LossMarker& LossMarker::Place(engine::Engine& engine, engine::GameObject* killer, glm::vec2 where,
                              engine::Transform* parent) {
    engine::GameObject& obj = engine.CreateGameObject(kName, parent);
    auto& marker = obj.AddComponent<LossMarker>();
    marker.m_target = killer;
    marker.m_where = where;
    glm::vec2 centre = where;
    float radius = kMinRadius;
    // When Measure fails, or finds no colliders, radius keeps kMinRadius and the ring comes out at
    // 0.18 + 0.06 = 0.24.
    if (marker.Measure(centre, radius)) marker.m_where = centre;
    // The margin keeps the ring outside the target: colliders covering 0.4 by 0.6 give 0.3 + 0.06
    // = 0.36. The clamp holds very large targets to 0.8.
    marker.m_radius = std::clamp(radius + 0.06f, kMinRadius, kMaxRadius);

    // Drawn once; the beat is the object's scale, so no frame builds shapes.
    auto& ring = obj.AddComponent<engine::LineRenderer>();
    // Points are relative to the object, so moving and scaling it carries the ring along.
    ring.SetUseWorldSpace(false);
    ring.SetSortingOrder(kSortingOrder);
    ring.SetLoop(true);
    ring.SetWidth(kRingWidth);
    ring.SetColor(kRed);
    ring.SetPositionCount(kRingPoints);
    // Forty points stand 9 degrees apart; the loop closes the last gap, so the first point is not
    // repeated.
    for (size_t i = 0; i < kRingPoints; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kRingPoints;
        ring.SetPosition(i, {marker.m_radius * std::cos(a), marker.m_radius * std::sin(a), 0.0f});
    }
    engine::GameObject& flash = engine.CreateGameObject(kFlashName, &obj.GetTransform());
    engine::Shape glow;
    glow.kind = engine::ShapeKind::Circle;
    glow.radius = marker.m_radius;
    glow.fill = kFlash;
    auto& glowRenderer = flash.AddComponent<engine::SpriteRenderer>();
    glowRenderer.AddShape(glow);
    glowRenderer.SetSortingOrder(kSortingOrder - 1);
    marker.m_flash = &flash;
    // Puts the marker in place at once instead of at the origin until the first Update.
    marker.Follow();
    return marker;
}

// False leaves both outputs untouched. A target without colliders sets only the centre, so callers
// must fill in radius first.
bool LossMarker::Measure(glm::vec2& centre, float& radius) {
    engine::GameObject* target = m_target.Get();
    if (!target || !target->ActiveInHierarchy()) return false;
    std::vector<engine::Collider2D*>& colliders = m_colliders;
    colliders.clear();
    target->GetComponentsInChildren(colliders);
    if (colliders.empty()) {
        centre = glm::vec2(target->GetTransform().GetPosition());
        return true;
    }
    // The box starts inside out, so the first collider's bounds replace both corners.
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (const engine::Collider2D* c : colliders) {
        const auto bounds = c->GetBounds();
        lo = glm::min(lo, bounds.min);
        hi = glm::max(hi, bounds.max);
    }
    centre = (lo + hi) * 0.5f;
    radius = std::max(hi.x - lo.x, hi.y - lo.y) * 0.5f;
    return true;
}

void LossMarker::Update() {
    m_time += GetEngine().GetTime().deltaTime;
    Follow();
}

void LossMarker::Follow() {
    glm::vec2 centre = m_where;
    float radius = 0.0f;
    if (Measure(centre, radius)) m_where = centre;
    GetTransform().SetPosition({m_where, kDepth});
    // The cosine starts at its peak: scale is 1.1 at 0 s, 1.0 at 0.15 s and 1.1 again at 0.3 s.
    const float beat = 0.5f + 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * m_time / kBeat);
    const float scale = 1.0f + 0.1f * beat;
    GetTransform().SetLocalScale({scale, scale, 1.0f});
    // SetActive is called only when the state has to change, not every frame.
    if (engine::GameObject* flash = m_flash.Get())
        if (flash->ActiveSelf() != (m_time < kFlashTime)) flash->SetActive(m_time < kFlashTime);
}

}  // namespace game
