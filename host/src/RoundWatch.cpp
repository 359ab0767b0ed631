#include "RoundWatch.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "actors/Hero.h"
#include "actors/monsters/WindMonster.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "shell/Globals.h"

namespace host {
namespace {

bool IsSilentWind(const game::WindMonster& wind) {
    return wind.GetName().find("YinCang") != std::string::npos;
}

bool OnStage(glm::vec2 p) {
    return std::abs(p.x) < RoundWatch::kStageReach && std::abs(p.y) < RoundWatch::kStageReach;
}

// The hero's body: its own, and none of the figures it may be swapped for.
bool IsHeroBody(const engine::Rigidbody2D& body, const game::Hero* hero) {
    return hero && &body.GetGameObject() == &hero->GetGameObject();
}

}  // namespace

void RoundWatch::AfterFrame() {
    if (m_ended) return;
    const game::Globals& globals = game::Globals::Instance();
    if (globals.CurGameType != game::Globals::GameType::GameIng) return;
    const game::Hero* hero = globals.CurHero.Get();
    std::vector<engine::Bounds>& silent = m_silent;
    silent.clear();
    // From the engine's lists by type: a walk over every component with a cast for each, every
    // frame, was most of a headless run.
    for (game::WindMonster* wind : m_engine.GetComponentsOfType<game::WindMonster>())
        if (IsSilentWind(*wind))
            if (auto* area = wind->GetGameObject().GetComponent<engine::Collider2D>())
                silent.push_back(area->GetBounds());
    const double now = m_engine.GetTime().time;
    if (m_lastPlaying < 0.0) m_firstPlaying = now;
    m_lastPlaying = now;
    for (engine::Rigidbody2D* body : m_engine.GetComponentsOfType<engine::Rigidbody2D>()) {
        if (!body->IsSimulated() || !body->GetGameObject().ActiveInHierarchy() || IsHeroBody(*body, hero))
            continue;
        const glm::vec2 at = body->GetPosition();
        if (!OnStage(at)) continue;
        // A flying swarm is driven to its positions: its own velocity stays at rest.
        if (glm::length(body->GetStepVelocity()) > kRestSpeed) m_lastMotion = now;
        for (const engine::Bounds& area : silent)
            if (area.Contains(at)) m_windBorne.insert(body->GetGameObject().GetInstanceID());
    }
}

void RoundWatch::RoundEnded(bool won) {
    if (m_ended) return;
    m_ended = true;
    m_won = won;
    // The clock's end is the last frame of play, not the result, which the win's pose delays.
    m_end = m_lastPlaying >= 0.0 ? m_lastPlaying : m_engine.GetTime().time;
    if (won) return;
    const game::Hero* hero = game::Globals::Instance().CurHero.Get();
    if (!hero) return;
    // The head: the top of the hero's 0.5-unit capsule.
    const glm::vec3 centre = hero->GetTransform().GetPosition();
    const glm::vec2 head{centre.x, centre.y + 0.2f};
    float nearest = std::numeric_limits<float>::max();
    for (engine::Collider2D* collider : m_engine.GetComponentsOfType<engine::Collider2D>()) {
        if (!collider->GetGameObject().ActiveInHierarchy()) continue;
        engine::GameObject* owner = &collider->GetGameObject();
        auto* body = owner->GetComponent<engine::Rigidbody2D>();
        if (!body && owner->GetTransform().GetParent())
            body = owner->GetTransform().GetParent()->GetGameObject().GetComponent<engine::Rigidbody2D>();
        if (!body || IsHeroBody(*body, hero) || collider->IsTrigger()) continue;
        const engine::Bounds bounds = collider->GetBounds();
        const glm::vec2 closest = glm::clamp(head, bounds.min, bounds.max);
        const float distance = glm::distance(closest, head);
        if (distance < nearest && distance <= kKillerReach) {
            nearest = distance;
            m_killer = body->GetGameObject().GetName();
            for (char& ch : m_killer)
                if (ch == ' ') ch = '_';
            m_killerWindBorne = m_windBorne.count(body->GetGameObject().GetInstanceID()) > 0;
        }
    }
}

std::string RoundWatch::Fields() const {
    // Nothing moved at all: the whole round was dead time.
    const double since = m_lastMotion >= 0.0 ? m_lastMotion : m_firstPlaying >= 0.0 ? m_firstPlaying : m_end;
    const double dead = std::max(0.0, m_end - since);
    std::string out = fmt::format(" dead={:.2f}", dead);
    if (!m_won)
        out += fmt::format(" killer={} silentwind={}", m_killer.empty() ? "-" : m_killer,
                           m_killerWindBorne ? 1 : 0);
    return out;
}

}  // namespace host
