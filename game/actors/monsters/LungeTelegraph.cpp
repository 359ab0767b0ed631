#include "actors/monsters/LungeTelegraph.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "actors/Feedback.h"
#include "actors/Hero.h"
#include "actors/monsters/AxemanMonster.h"
#include "config/RoleConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "shell/AppConst.h"
#include "shell/Globals.h"

namespace game {
namespace {

// Crouching starts when the strike is foreseen this close, a margin over kLead for a forecast
// that a walk's drag or a bump makes a little early or late; it lets go only well past it, so a
// forecast that wavers does not make the figure bob.
constexpr float kTrigger = LungeTelegraph::kLead + 0.12f;
constexpr float kRelease = LungeTelegraph::kLead + 0.5f;
// Seconds to sink into the crouch and to stand up from one.
constexpr float kSink = 0.12f;
constexpr float kRise = 0.2f;
// The spring: out to full stretch, then back to rest.
constexpr float kSpringOut = 0.08f;
constexpr float kSpringBack = 0.25f;
// Fully gathered: a quarter lower, a little wider, leaning back; fully sprung: taller, thinner,
// leaning in.
constexpr float kSquash = 0.26f;
constexpr float kWiden = 0.12f;
constexpr float kStretch = 0.14f;
constexpr float kThin = 0.06f;
constexpr float kLeanDegrees = 14.0f;
// The foot turned about lies at most this far from the figure's middle, in its own frame.
constexpr float kMaxPivot = 0.3f;

float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

void LungeTelegraph::Awake() {
    m_walker = GetGameObject().GetComponent<AxemanMonster>();
    engine::Transform* body = GetTransform().Find("body");
    if (!body && GetTransform().GetChildCount() > 0) body = &GetTransform().GetChild(0);
    // Never the part that carries physics: squashing a collider would change the play.
    if (body && !body->GetGameObject().GetComponent<engine::Collider2D>()) m_body = &body->GetGameObject();
}

void LungeTelegraph::FixedUpdate() {
    const AxemanMonster* walker = m_walker.Get();
    if (!walker) return;
    if (walker->m_struck && !m_sprung) {
        m_sprung = true;
        m_springTime = 0.0f;
        m_springFrom = m_amount;
    }
    m_eta = ForeseeStrike(GetEngine().GetTime().fixedDeltaTime);
    const bool was = m_gathering;
    if (m_sprung || walker->IsDie)
        m_gathering = false;
    else if (m_eta <= kTrigger)
        m_gathering = true;
    else if (m_eta > kRelease)
        m_gathering = false;
    // Heard once as each crouch begins; the sound switch mutes it with the other effects.
    if (m_gathering && !was) PlaySoundEffect(AppConst::gatherSound);
}

float LungeTelegraph::ForeseeStrike(float dt) {
    const AxemanMonster* walker = m_walker.Get();
    const Hero* hero = Globals::Instance().CurHero.Get();
    const bool running = walker && hero && walker->roleConfig && walker->m_stepDic && !walker->IsDie &&
                         !walker->m_isEnd && Globals::Instance().CurGameType == Globals::GameType::GameIng;
    if (!running) {
        m_lastDistance = -1.0f;
        m_hasRate = false;
        return kNever;
    }
    const float reach = walker->roleConfig->AttackDis();
    const float distance = walker->DistanceToHero();
    float eta = StepEndEta(distance, reach);
    if (walker->m_playRun) {
        eta = std::min(eta, WalkEta(distance, reach, dt));
    } else {
        m_hasRate = false;
    }
    m_lastDistance = distance;
    return eta;
}

// A walk strikes as soon as it is within reach: the closing speed and its change over the last
// step, carried on, give when the gap closes. A walk held up by a line slows and is foreseen no
// more.
float LungeTelegraph::WalkEta(float distance, float reach, float dt) {
    const float gap = distance - reach;
    if (gap <= 0.0f) return 0.0f;
    if (m_lastDistance < 0.0f || dt <= 0.0f) return kNever;
    const float rate = (m_lastDistance - distance) / dt;
    const float accel = m_hasRate ? (rate - m_lastRate) / dt : 0.0f;
    m_lastRate = rate;
    m_hasRate = true;
    // The smaller positive root of gap = rate t + accel t^2 / 2, in the form that keeps its
    // precision when accel is near zero.
    const float disc = rate * rate + 2.0f * accel * gap;
    if (disc < 0.0f) return kNever;
    const float denominator = rate + std::sqrt(disc);
    return denominator > 0.0f ? 2.0f * gap / denominator : kNever;
}

// A step that ends on its clock into an "attack" the walker will make, or into a walk that starts
// within reach (a strike in its first step) or close to it.
float LungeTelegraph::StepEndEta(float distance, float reach) const {
    const AxemanMonster& walker = *m_walker.Get();
    const auto& steps = *walker.m_stepDic;
    const auto current = steps.find(walker.m_step);
    const auto next = steps.find(walker.m_step + 1);
    if (current == steps.end() || next == steps.end()) return kNever;
    const MonsterAnimal& step = current->second;
    // A walk to a target ends when it gets there, which no clock tells.
    if (step.moveX != AxemanMonster::kNoTarget &&
        std::abs(walker.GetTransform().GetPosition().x - step.moveX) >= AxemanMonster::kTargetReach)
        return kNever;
    const float left = std::max(0.0f, std::abs(step.anmatorTime) - walker.m_runTime);
    const MonsterAnimal& then = next->second;
    if (then.anmatorName == "attack") {
        if (walker.roleConfig->BullteId() != 0) return kNever;
        const bool late = walker.IsLate(std::max(walker.m_runTime, std::abs(step.anmatorTime)));
        return late || distance < reach ? left : kNever;
    }
    if (then.anmatorName != "run") return kNever;
    const float dt = GetEngine().GetTime().fixedDeltaTime;
    if (distance < reach) return left + dt;
    // A walk from rest under its doubled force, drag and friction left out: never later than
    // the walk itself gets there, and only when it walks towards the hero.
    const bool heroRight =
        Globals::Instance().CurHero->GetTransform().GetPosition().x > walker.GetTransform().GetPosition().x;
    const bool walksRight = steps.size() >= 4 ? then.anmatorTime > 0.0f : heroRight;
    const engine::Rigidbody2D* body = walker.Rig2D.Get();
    const float mass = body ? body->GetMass() : 0.0f;
    const float push = 2.0f * walker.roleConfig->Force();
    if (walksRight != heroRight || mass <= 0.0f || push <= 0.0f) return kNever;
    return left + dt + std::sqrt(2.0f * (distance - reach) * mass / push);
}

void LungeTelegraph::Update() {
    Advance(GetEngine().GetTime().deltaTime);
    Pose();
}

void LungeTelegraph::Advance(float dt) {
    const AxemanMonster* walker = m_walker.Get();
    if (!walker || (walker->IsDie && !m_sprung)) {
        m_amount = 0.0f;
    } else if (m_sprung) {
        m_springTime += dt;
        m_amount = m_springTime < kSpringOut ? Lerp(m_springFrom, -1.0f, m_springTime / kSpringOut)
                                             : Lerp(-1.0f, 0.0f, (m_springTime - kSpringOut) / kSpringBack);
    } else if (m_gathering) {
        m_amount = std::min(1.0f, m_amount + dt / kSink);
    } else {
        m_amount = std::max(0.0f, m_amount - dt / kRise);
    }
}

void LungeTelegraph::Pose() {
    engine::GameObject* body = m_body.Get();
    if (!body) return;
    engine::Transform& part = body->GetTransform();
    glm::vec3 pos = part.GetLocalPosition(), scale = part.GetLocalScale();
    glm::quat rot = part.GetLocalRotation();
    if (m_posed) {
        if (pos == m_wrotePos) pos = m_basePos;
        if (scale == m_wroteScale) scale = m_baseScale;
        if (rot == m_wroteRot) rot = m_baseRot;
    }
    m_basePos = pos;
    m_baseScale = scale;
    m_baseRot = rot;
    if (m_amount == 0.0f) {
        if (m_posed) {
            part.SetLocalPosition(pos);
            part.SetLocalScale(scale);
            part.SetLocalRotation(rot);
            m_posed = false;
        }
        return;
    }
    const engine::Transform& self = GetTransform();
    const Hero* hero = Globals::Instance().CurHero.Get();
    const float heroSide = hero && hero->GetTransform().GetPosition().x < self.GetPosition().x ? -1.0f : 1.0f;
    const float a = m_amount;
    // Pressed down over its feet and turned about the foot that stays on the ground: the hind
    // one as it leans back, the front one as it springs in.
    glm::vec2 pivot{0.0f, pos.y};
    if (const auto* collider = GetGameObject().GetComponent<engine::Collider2D>()) {
        const auto box = collider->GetBounds();
        const bool hind = (a > 0.0f) == (heroSide > 0.0f);
        pivot = glm::vec2(self.InverseTransformPoint({hind ? box.min.x : box.max.x, box.min.y, 0.0f}));
        // A figure turned nearly edge-on (the hopping zombie) is narrow in its own frame too.
        pivot.x = std::clamp(pivot.x, -kMaxPivot, kMaxPivot);
    }
    const float sx = a > 0.0f ? 1.0f + kWiden * a : 1.0f + kThin * a;
    const float sy = a > 0.0f ? 1.0f - kSquash * a : 1.0f - kStretch * a;
    // Back from the hero as the player sees it: a mirrored figure turns the other way.
    const float mirrored = self.GetLocalToWorldMatrix()[0][0] < 0.0f ? -1.0f : 1.0f;
    const float lean = glm::radians(kLeanDegrees * a * heroSide * mirrored);
    const glm::vec2 rel{(pos.x - pivot.x) * sx, (pos.y - pivot.y) * sy};
    const float c = std::cos(lean), s = std::sin(lean);
    m_wrotePos = {pivot.x + c * rel.x - s * rel.y, pivot.y + s * rel.x + c * rel.y, pos.z};
    m_wroteScale = {scale.x * sx, scale.y * sy, scale.z};
    m_wroteRot = glm::angleAxis(lean, glm::vec3(0.0f, 0.0f, 1.0f)) * rot;
    part.SetLocalPosition(m_wrotePos);
    part.SetLocalScale(m_wroteScale);
    part.SetLocalRotation(m_wroteRot);
    // Read back: the transform may keep what it was given in its own form.
    m_wrotePos = part.GetLocalPosition();
    m_wroteScale = part.GetLocalScale();
    m_wroteRot = part.GetLocalRotation();
    m_posed = true;
}

}  // namespace game
