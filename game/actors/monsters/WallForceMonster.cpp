/*
 * Kicks a lead-wire monster when it hits the wall. The flag m_isMeetWall lives on the lead and not
 * here, so walls share it and a second wall gives no further kick.
 */
#include "actors/monsters/WallForceMonster.h"

#include "actors/PhysicsLayers.h"
#include "actors/monsters/FollowEffectMonster.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void WallForceMonster::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other || other->GetLayer() != PhysicsLayers::LeadWire) return;
    auto* lead = other->GetComponent<FollowEffectMonster>();
    // The collider may sit on a child, with the monster on the object that owns the body.
    if (!lead && collision.rigidbody)
        lead = collision.rigidbody->GetGameObject().GetComponent<FollowEffectMonster>();
    if (!lead || lead->m_isMeetWall) return;
    if (engine::Rigidbody2D* body = collision.rigidbody) body->AddForce(kKick);
    lead->m_isMeetWall = true;
    engine::Log::Info("okokokokok");
}

}  // namespace game
