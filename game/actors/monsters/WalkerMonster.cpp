/*
 * Carries out the steps that a walker's course is built from. StepClock opens a physics step and
 * decides whether the course runs on; PushWalk, Halt and the hero queries then steer the body.
 * StartShootPlay keeps its routine in m_attackIe, from where TearDown stops it. A deadly contact
 * sets IsDie and m_isEnd, and either one makes StepClock refuse later steps.
 */
#include "actors/monsters/WalkerMonster.h"

#include <glm/geometric.hpp>

#include <limits>
#include <string>
#include <utility>

#include "actors/Feedback.h"
#include "actors/Hero.h"
#include "actors/monsters/GunLaunch.h"
#include "actors/monsters/KindRigidbody.h"
#include "config/RoleConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "shell/Globals.h"

namespace game {
namespace {

// The monster on the touching object, or on the body it moves with.
Monster* MonsterOf(const engine::Collision2D& collision) {
    // The touching object comes first; a collider on a child carries no Monster itself, so the
    // object of its rigid body is asked next.
    if (collision.gameObject)
        if (Monster* monster = collision.gameObject->GetComponent<Monster>()) return monster;
    if (collision.rigidbody) return collision.rigidbody->GetGameObject().GetComponent<Monster>();
    return nullptr;
}

const Hero* CurrentHero() {
    return Globals::Instance().CurHero.Get();
}

}  // namespace

bool WalkerMonster::TakeTemplateBody() {
    // The qualifier reaches the free function, because the plain name would find this member.
    return game::TakeTemplateBody(*this);
}

bool WalkerMonster::StepClock(float dt) {
    if (!IsPlaying() || IsDie || m_isEnd) return false;
    // The template body was left unsimulated at set-up. The first step that passes the checks
    // wakes it, and later steps find it awake.
    if (engine::Rigidbody2D* body = Rig2D.Get())
        if (!body->IsSimulated()) body->SetSimulated(true);
    m_runTime += dt;
    return true;
}

// A walking vector of (-0.5, 0) gives a force of (-1, 0). The force adds to the present motion, so
// stopping takes Halt.
void WalkerMonster::PushWalk() {
    if (engine::Rigidbody2D* body = Rig2D.Get()) body->AddForce({2.0f * m_moveV3.x, 2.0f * m_moveV3.y});
}

void WalkerMonster::Halt() {
    if (engine::Rigidbody2D* body = Rig2D.Get()) body->SetVelocity({0.0f, 0.0f});
}

bool WalkerMonster::HeroIsRight() const {
    const Hero* hero = CurrentHero();
    return hero && hero->GetTransform().GetPosition().x > GetTransform().GetPosition().x;
}

float WalkerMonster::DistanceToHero() const {
    const Hero* hero = CurrentHero();
    // With no hero the distance is infinite, so a test for being within a finite reach fails.
    if (!hero) return std::numeric_limits<float>::infinity();
    const glm::vec3 a = hero->GetTransform().GetPosition(), b = GetTransform().GetPosition();
    return glm::distance(glm::vec2(a), glm::vec2(b));
}

void WalkerMonster::FaceHero() {
    // Starting from the stored scale, not the current one, keeps repeated calls from flipping the
    // walker back. With no hero it takes the mirrored scale.
    const glm::vec3 s = m_localScale;
    GetTransform().SetLocalScale(HeroIsRight() ? s : glm::vec3(-s.x, s.y, s.z));
}

void WalkerMonster::Play(std::string_view state) {
    if (engine::Animator* animator = m_teachAnimator.Get()) animator->Play(state);
}

void WalkerMonster::StartShootPlay() {
    m_attackIe = StartRoutine(ShootPlay());
}

engine::Routine WalkerMonster::ShootPlay() {
    co_await engine::WaitForSeconds{0.1f};
    if (engine::Rigidbody2D* body = Rig2D.Get())
        body->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
    ShootBullet();
}

engine::GameObject* WalkerMonster::ShootBullet() {
    return LaunchGunBullet(*this);
}

void WalkerMonster::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (IsDie) return;
    Monster* other = MonsterOf(collision);
    // Projectiles and scenery without a Monster end here, as do monsters without a role.
    if (!other || other == this || !other->roleConfig) return;
    const std::string* effect = other->roleConfig->NpcHitEffect();
    // A role without a hit effect marks a harmless monster.
    if (!effect || effect->empty()) return;
    const glm::vec3 at = GetTransform().GetPosition();
    // The text "null" means a deadly touch that shows no effect.
    if (*effect != "null") PlaceEffect({at.x, at.y + 0.2f, 0.0f}, *effect);
    if (other->GetName().find("zhadan") != std::string::npos) PlaySoundEffect("boom");
    if (other->roleConfig->Destruction()) other->GetGameObject().SetActive(false);
    IsDie = true;
    m_isEnd = true;
    // Taking the body out of the simulation leaves the corpse where it died.
    if (engine::Rigidbody2D* body = Rig2D.Get()) body->SetSimulated(false);
    Play("die");
}

void WalkerMonster::TearDown() {
    // The exchange empties the handle before the routine is stopped, so a second tear-down finds
    // nothing to stop.
    if (m_attackIe) StopRoutine(std::exchange(m_attackIe, {}));
    Monster::TearDown();
}

}  // namespace game
