/*
 * Flies a swarm along its legs in physics steps. Start takes the body and the first direction;
 * FixedUpdate waits out the delay, switches the body's simulation on and calls Tep, which counts
 * the leg's clock, looks ahead, and then moves or goes on to the next leg. The leg index, its
 * direction and its clock must change together when a leg ends. Once m_isEnd is set, by the last
 * leg, by scenery or by an empty course, FixedUpdate does nothing more.
 */
#include "actors/monsters/FlyMonster.h"

#include <glm/geometric.hpp>

#include <string_view>

#include "actors/Feedback.h"
#include "actors/PhysicsLayers.h"
#include "actors/monsters/KindRigidbody.h"
#include "config/RoleConfig.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "shell/Globals.h"

namespace game {
namespace {

bool NameHas(const engine::GameObject& obj, std::string_view part) {
    return obj.GetName().find(part) != std::string::npos;
}

float Entry(const std::vector<float>& row, size_t i) {
    return i < row.size() ? row[i] : 0.0f;
}

}  // namespace

FlyMonster::FlyMonster() {
    m_hit.reserve(32);
}

size_t FlyMonster::LegCount() const {
    return flyRotationsTime ? flyRotationsTime->size() : 0;
}

glm::vec2 FlyMonster::LegDirection(size_t index) const {
    if (index >= LegCount()) return glm::vec2(0.0f);
    const auto& row = (*flyRotationsTime)[index];
    return {Entry(row, 0), Entry(row, 1)};
}

// A row without seconds gives 0, and Tep then passes over the leg in one step without moving.
float FlyMonster::LegDuration(size_t index) const {
    return index < LegCount() ? Entry((*flyRotationsTime)[index], 2) : 0.0f;
}

float FlyMonster::StartDelay() const {
    const FloatArray* times = roleConfig ? roleConfig->Times() : nullptr;
    return times && !times->empty() ? times->front() : 0.0f;
}

void FlyMonster::Start() {
    TakeTemplateBody(*this);
    m_teachAnimator = GetGameObject().GetComponent<engine::Animator>();
    if (const FloatArray* times = roleConfig ? roleConfig->Times() : nullptr) m_animatorTimeList = *times;
    m_runTime = 0.0f;
    m_step = 0;
    IsDie = false;
    m_localScale = GetTransform().GetLocalScale();
    m_hit.clear();
    m_orientation = LegDirection(0);
    m_childList.clear();
    for (engine::Transform* child : GetTransform().GetChildren())
        m_childList.emplace_back(&child->GetGameObject());
    // A swarm without a course has nothing to fly.
    if (LegCount() == 0) m_isEnd = true;
    if (NameHas(GetGameObject(), "Bees")) PlaySoundEffect("bee");
}

void FlyMonster::FixedUpdate() {
    if (!IsPlaying() || IsDie || m_isEnd) return;
    const float dt = GetEngine().GetTime().fixedDeltaTime;
    m_runTime += dt;
    // With steps of 0.02 s and a delay of 0.05 s, the steps at 0.02 and 0.04 wait and the one at
    // 0.06 flies.
    if (m_runTime < StartDelay()) return;
    engine::Rigidbody2D* body = Rig2D.Get();
    if (body && !body->IsSimulated()) body->SetSimulated(true);
    Tep(m_curTep, m_orientation, LegDuration(static_cast<size_t>(m_curTep)));
}

void FlyMonster::Tep(int step, glm::vec2 direction, float duration) {
    (void)step;
    engine::Rigidbody2D* body = Rig2D.Get();
    // Counted before anything can block the step, so time spent held up is lost to the leg and not
    // made up.
    m_cheacktime += GetEngine().GetTime().fixedDeltaTime;
    if (m_cheacktime < duration) {
        if (!body) return;
        const float length = glm::length(direction);
        if (length > 0.0f) {
            // Normalised for the cast alone, so the look-ahead is the same for a long or a short
            // direction. The check above keeps a zero direction out of the division.
            body->Cast(direction / length, m_hit, kLookAhead);
            for (const engine::RaycastHit2D& hit : m_hit) {
                if (!hit.collider) continue;
                engine::GameObject& other = hit.collider->GetGameObject();
                if (other.GetName() == "Line") {
                    if (engine::Rigidbody2D* line = hit.rigidbody) {
                        line->SetMass(1.0f);
                        line->SetDrag(0.0f);
                        const float shove = NameHas(GetGameObject(), "Bat") ? 80.0f : 50.0f;
                        // Pushed again in each step that meets the line: a Bat flying (0.5, 0)
                        // pushes with (40, 0) each time.
                        line->AddForce(direction * shove);
                    }
                    return;
                }
                if (other.GetLayer() == PhysicsLayers::Scenery && !other.CompareTag("fly")) {
                    m_isEnd = true;
                    body->SetVelocity(glm::vec2(0.0f));
                    return;
                }
            }
        }
        // At the default speed a direction of (1, 0) and a 0.02 s step move it 0.024, inside the
        // 0.045 looked ahead; a much higher speed would outrun the cast.
        body->MovePosition(body->GetPosition() + direction * speed * GetEngine().GetTime().fixedDeltaTime);
        // Start does not turn the members, so the first move of leg 0 does it, once.
        if (m_curTep == 0 && m_fristChaoXiang) {
            TurnFor(direction);
            m_fristChaoXiang = false;
        }
        return;
    }
    // The step that ends a leg does not move the swarm, and the next leg's clock starts from 0
    // with the overrun dropped.
    if (static_cast<size_t>(m_curTep) + 1 < LegCount()) {
        ++m_curTep;
        m_orientation = LegDirection(static_cast<size_t>(m_curTep));
        m_cheacktime = 0.0f;
        TurnFor(m_orientation);
    } else {
        m_isEnd = true;
    }
    if (NameHas(GetGameObject(), "jiankeFly") && body) {
        // A leg flown by driven moves leaves the body's own velocity at rest: what counts is how
        // it moved in the last step.
        const glm::vec2 v = body->GetStepVelocity();
        // Compares squares: 0.01 stands for a speed of 0.1.
        if (glm::dot(v, v) <= 0.01f)
            if (engine::Animator* animator = m_teachAnimator.Get()) animator->Play("attack");
    }
}

// A sideways part decides before the vertical one: (0.1, 5) counts as going right. A zero
// direction leaves the members as they were.
void FlyMonster::TurnFor(glm::vec2 direction) {
    if (direction.x > 0.0f)
        ChangRotation(0);
    else if (direction.x < 0.0f)
        ChangRotation(1);
    else if (direction.y != 0.0f)
        ChangRotation(2);
}

void FlyMonster::ChangRotation(int fangXiang) {
    // This is the swarm object's own scale, read in Start; it replaces the member's.
    const glm::vec3 s = m_localScale;
    for (const auto& ref : m_childList) {
        engine::GameObject* member = ref.Get();
        if (!member) continue;
        engine::Transform& t = member->GetTransform();
        if (fangXiang == 0) {
            t.SetLocalScale({-s.x, s.y, s.z});
            t.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        } else if (fangXiang == 1) {
            t.SetLocalScale(s);
            t.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        } else {
            // The scale is left alone, so a member mirrored by an earlier leg stays mirrored
            // through a vertical one.
            t.SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
        }
    }
}

}  // namespace game
