/*
 * Turns a projectile's contacts into their results while the round is played. Collisions and
 * trigger touches both end in OnContact, which tests for the head sensor first, then for a
 * monster, then for a drawn line. A hit on the head ends the round through a GameOverEvent and
 * destroys the shot. A shot with a PoolKey goes back to ChildMonsterPools from OnDisable.
 */
#include "actors/monsters/Bullet.h"

#include <string>

#include "actors/Feedback.h"
#include "actors/Hero.h"
#include "actors/HeroAnimEnum.h"
#include "actors/PhysicsLayers.h"
#include "actors/monsters/ChildMonsterPools.h"
#include "actors/monsters/Monster.h"
#include "actors/monsters/MonsterKind.h"
#include "config/RoleConfig.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "shell/Globals.h"
#include "shell/MsgMng.h"

namespace game {
namespace {

// The empty string is static, so the returned reference stays valid when there is no text.
const std::string& Text(const std::string* text) {
    static const std::string empty;
    return text ? *text : empty;
}

}  // namespace

void Bullet::Awake() {
    Rig2D = GetGameObject().GetComponent<engine::Rigidbody2D>();
}

void Bullet::Start() {
    if (!Rig2D) Rig2D = GetGameObject().GetComponent<engine::Rigidbody2D>();
}

void Bullet::OnDisable() {
    engine::GameObject& self = GetGameObject();
    // Only a retiring object goes on to the pool; a shot merely switched off keeps its launcher
    // and its place in the list.
    if (PoolKey.empty() || !self.IsRetiring()) return;
    // Leaves the launcher's list before it is pooled, or the list would still hold an object that
    // another user may since have taken.
    if (Monster* launcher = Launcher.Get(); launcher && launcher->ChildObjList)
        std::erase_if(*launcher->ChildObjList,
                      [&](const engine::Ref<engine::GameObject>& r) { return r.Get() == &self; });
    Launcher = nullptr;
    ChildMonsterPools::Instance().SetPools(PoolKey, self);
}

void Bullet::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject) OnContact(*collision.gameObject);
}

void Bullet::OnTriggerEnter2D(engine::Collider2D& other) {
    OnContact(other.GetGameObject());
}

void Bullet::OnContact(engine::GameObject& other) {
    Globals& globals = Globals::Instance();
    if (globals.CurGameType != Globals::GameType::GameIng) return;
    const std::string& hitEffect = Text(BulletRoleConfig ? BulletRoleConfig->HitEffect() : nullptr);

    if (other.GetLayer() == PhysicsLayers::HeadSensor) {
        // Set before the event goes out, so the round already counts as over by then and a further
        // contact stops at the check above.
        globals.CurGameType = Globals::GameType::GameOver;
        if (Hero* hero = globals.CurHero.Get()) hero->NoteKiller(GetGameObject());
        if (engine::Rigidbody2D* body = Rig2D.Get()) body->SetVelocity({0.0f, 0.0f});
        // These two kinds show the effect 0.2 above the hero and send 0; the other shows it at the
        // shot and sends 1.
        if (BulletType == game::BulletType::Bullet || BulletType == game::BulletType::Boomerang) {
            glm::vec3 at(0.0f);
            if (Hero* hero = globals.CurHero.Get()) {
                if (engine::Rigidbody2D* heroBody = hero->HeroRigidbody2D.Get())
                    heroBody->SetVelocity({0.0f, 0.0f});
                at = hero->GetTransform().GetPosition();
            }
            PlaceEffect({at.x, at.y + 0.2f, 0.0f}, hitEffect);
            MsgMng::Dispatch(MsgTypeEnum::GameOverEvent, MakeMsgArgs(HeroAnimEnum::Die, int32_t{0}));
        } else {
            PlaceEffect(GetTransform().GetPosition(), hitEffect);
            MsgMng::Dispatch(MsgTypeEnum::GameOverEvent, MakeMsgArgs(HeroAnimEnum::Die, int32_t{1}));
        }
        GetEngine().Destroy(GetGameObject());
        return;
    }

    if (Monster* monster = other.GetComponent<Monster>()) {
        const int32_t kind = monster->roleConfig ? monster->roleConfig->GongNeng() : 0;
        // Other kinds of monster leave the shot flying, and the return below keeps it from the
        // line test.
        if (IsKind(kind, MonsterKind::Shooter) || IsKind(kind, MonsterKind::Axeman)) {
            const glm::vec3 at = monster->GetTransform().GetPosition();
            PlaceEffect({at.x, at.y + 0.1f, 0.0f},
                        Text(BulletRoleConfig ? BulletRoleConfig->NpcHitEffect() : nullptr));
            if (engine::Animator* animator = monster->m_teachAnimator.Get()) animator->Play("die");
            monster->IsDie = true;
            GetEngine().Destroy(GetGameObject());
        }
        return;
    }

    if (BulletType == game::BulletType::Boomerang && other.GetName() == "Line") StartRoutine(WaiteGo());
}

// The references are read after the wait, since the hero or the body may be gone by then. The
// force adds to the speed the shot still has: a ForceX of 50 pushes with (-50, 0).
engine::Routine Bullet::WaiteGo() {
    co_await engine::WaitForSeconds{0.1f};
    if (Hero* hero = Globals::Instance().CurHero.Get())
        if (engine::Rigidbody2D* heroBody = hero->HeroRigidbody2D.Get()) heroBody->SetVelocity({0.0f, 0.0f});
    if (engine::Rigidbody2D* body = Rig2D.Get()) body->AddForce({-ForceX, 0.0f});
}

}  // namespace game
