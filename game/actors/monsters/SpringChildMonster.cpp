/*
 * Turns contacts with the pad into forces on the touching body. The stay handler pushes on each
 * step of a touch and leaves boomerangs out; the enter handler answers boomerangs alone, so no
 * contact is pushed by both. Both end in Push, which adds the force and sends the bounce message
 * under FaId.
 */
#include "actors/monsters/SpringChildMonster.h"

#include "actors/PhysicsLayers.h"
#include "actors/monsters/Bullet.h"
#include "actors/monsters/Monster.h"
#include "actors/monsters/MonsterKind.h"
#include "config/RoleConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Preferences.h"
#include "shell/MsgMng.h"
#include "shell/ProgressKeys.h"

namespace game {
namespace {

// The component on the touching collider's object, or on the body it moves with.
template <class T>
T* OnToucher(const engine::Collision2D& collision) {
    // The collider's own object is asked first; a child collider without the component falls
    // through to its body's object.
    if (collision.gameObject)
        if (T* c = collision.gameObject->GetComponent<T>()) return c;
    if (collision.rigidbody) return collision.rigidbody->GetGameObject().GetComponent<T>();
    return nullptr;
}

// Two levels let a gunner on a pad keep its footing free.
bool GunnersStayFree(engine::Engine& engine) {
    // Without preferences the level counts as 0, so gunners are frozen.
    const auto* prefs = engine.GetSystem<engine::Preferences>();
    const int32_t level = prefs ? prefs->GetInt(ProgressKeys::Level) : 0;
    return level == 126 || level == 127;
}

}  // namespace

void SpringChildMonster::Push(engine::Rigidbody2D& body) {
    body.AddForce({Force, UpForce});
    MsgMng::Dispatch(FaId, MsgTypeEnum::SpringPlayAnimatorEvent, MsgArgs{});
}

void SpringChildMonster::OnCollisionStay2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || collision.gameObject->GetLayer() == PhysicsLayers::Scenery) return;
    engine::Rigidbody2D* body = collision.rigidbody;
    if (!body) return;
    // A toucher that is neither monster nor projectile passes both branches and gets the plain
    // push.
    if (Monster* monster = OnToucher<Monster>(collision)) {
        if (monster->roleConfig && IsKind(monster->roleConfig->GongNeng(), MonsterKind::Shooter) &&
            !GunnersStayFree(GetEngine())) {
            // With x frozen, only the UpForce part of the push can move the gunner.
            body->SetConstraints(engine::RigidbodyConstraints2D::FreezePositionX |
                                 engine::RigidbodyConstraints2D::FreezeRotation);
            body->SetAngularVelocity(0.0f);
        }
    } else if (Bullet* bullet = OnToucher<Bullet>(collision)) {
        if (bullet->BulletType == BulletType::Boomerang) return;
        // Each step starts from rest, so speed does not build up over a long touch.
        body->SetVelocity(glm::vec2(0.0f));
    }
    Push(*body);
}

void SpringChildMonster::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (OnToucher<Monster>(collision)) return;
    Bullet* bullet = OnToucher<Bullet>(collision);
    engine::Rigidbody2D* body = collision.rigidbody;
    if (!bullet || bullet->BulletType != BulletType::Boomerang || !body) return;
    // The arrival speed is dropped first, so the push alone decides where the boomerang goes.
    body->SetVelocity(glm::vec2(0.0f));
    Push(*body);
    engine::Log::Info("打中了");
}

}  // namespace game
