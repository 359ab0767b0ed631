/*
 * Switches the hero's animator between standing and worried, according to what is moving toward
 * him. Update keeps two clocks: one spaces out the scans of the scene, the other holds the time
 * since a threat was last seen. SeesAThreat judges simulated bodies by their velocity, and
 * monsters without a body by how far they moved since the previous scan. SetWorried then applies
 * the mood, unless another animation is playing.
 */
#include "actors/HeroMood.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "actors/Hero.h"
#include "actors/PhysicsLayers.h"
#include "actors/monsters/Monster.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "shell/Globals.h"

namespace game {
namespace {

bool IsPartOf(const engine::GameObject& obj, const engine::GameObject& root) {
    for (const engine::Transform* t = &obj.GetTransform(); t; t = t->GetParent())
        if (&t->GetGameObject() == &root) return true;
    return false;
}

// The player's own lines (named "Line", finished or not), scenery and the hero's parts.
bool NeverAThreat(const engine::GameObject& obj) {
    const int layer = obj.GetLayer();
    return obj.GetName() == "Line" || layer == PhysicsLayers::DrawingLine ||
           layer == PhysicsLayers::Scenery || layer == PhysicsLayers::HeroBody ||
           layer == PhysicsLayers::HeadSensor;
}

// For a hero straight to the right, a velocity of (1, 1) gives a cosine of about 0.71 and counts;
// (1, 2) gives about 0.45 and does not.
bool ComesAt(glm::vec2 position, glm::vec2 velocity, glm::vec2 hero) {
    const glm::vec2 toHero = hero - position;
    const float distance = glm::length(toHero);
    const float speed = glm::length(velocity);
    // The speed and distance limits also keep the divisions below from dividing by zero.
    if (distance > HeroMood::kSeeingDistance || speed < HeroMood::kMinSpeed || distance < 1e-4f) return false;
    return glm::dot(velocity / speed, toHero / distance) >= HeroMood::kHeadingCos;
}

}  // namespace

void HeroMood::Update() {
    const float dt = GetEngine().GetTime().deltaTime;
    m_sinceThreat += dt;
    m_sinceLook += dt;
    const Hero* hero = GetGameObject().GetComponent<Hero>();
    const bool running =
        Globals::Instance().CurGameType == Globals::GameType::GameIng && hero && hero->IsLive;
    if (!running) {
        // Old positions would give false speeds in the next round, and a recent threat would start
        // it with a worried face.
        m_lastSeen.clear();
        m_sinceThreat = 1.0e9f;
        SetWorried(false);
        return;
    }
    if (m_sinceLook >= kLookEvery) {
        // The real gap, not kLookEvery: with frames of 0.04 s a look comes after 0.12 s, and the
        // speeds are computed from that.
        const float interval = m_sinceLook;
        m_sinceLook = 0.0f;
        if (SeesAThreat(interval)) m_sinceThreat = 0.0f;
    }
    // The calm time spans several looks, so one look without a threat does not make the face
    // flicker.
    SetWorried(m_sinceThreat < kCalmAfter);
}

bool HeroMood::SeesAThreat(float interval) {
    const engine::GameObject& self = GetGameObject();
    const glm::vec2 at(GetTransform().GetPosition());
    bool threat = false;
    m_scratch.clear();
    auto considered = [&](const engine::GameObject& obj) {
        return obj.ActiveInHierarchy() && !NeverAThreat(obj) && !IsPartOf(obj, self);
    };
    for (engine::Rigidbody2D* body : GetEngine().GetComponentsOfType<engine::Rigidbody2D>()) {
        const engine::GameObject& obj = body->GetGameObject();
        if (considered(obj) && body->IsSimulated() &&
            ComesAt(glm::vec2(obj.GetTransform().GetPosition()), body->GetVelocity(), at))
            threat = true;
    }
    for (Monster* monster : GetEngine().GetComponentsOfType<Monster>()) {
        // A character that moves without a body: its speed from where it was at the last look.
        const engine::GameObject& obj = monster->GetGameObject();
        // Monsters with a body of their own belong to the loop above.
        if (!considered(obj) || obj.GetComponent<engine::Rigidbody2D>()) continue;
        const glm::vec2 now(obj.GetTransform().GetPosition());
        const int id = monster->GetInstanceID();
        auto it =
            std::find_if(m_lastSeen.begin(), m_lastSeen.end(), [id](const Seen& s) { return s.id == id; });
        // A monster seen for the first time has no earlier position; it is only recorded and can
        // count from the next look on.
        if (it != m_lastSeen.end() && ComesAt(now, (now - it->position) / std::max(interval, 1e-3f), at))
            threat = true;
        m_scratch.push_back({id, now});
    }
    // Keeps just the monsters met in this look, so those that are gone drop out, and both buffers
    // are reused.
    std::swap(m_lastSeen, m_scratch);
    return threat;
}

void HeroMood::SetWorried(bool worried) {
    if (worried == m_worried) return;
    auto* animator = GetGameObject().GetComponent<engine::Animator>();
    if (!animator || !animator->HasState(kWorried)) return;
    // Only the standing hero changes his face; a death or the win plays on.
    const std::string& now = animator->GetCurrentStateName();
    // Clearing the flag without calling Play leaves the other state running, and later calls with
    // false return at the top.
    if (now != kStand && now != kWorried && !now.empty()) {
        m_worried = false;
        return;
    }
    m_worried = worried;
    animator->Play(worried ? kWorried : kStand);
}

}  // namespace game
