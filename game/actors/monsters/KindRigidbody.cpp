/*
 * Hands a monster the rigid body its template already carries, sets its mass from the role and
 * leaves it unsimulated.
 */
#include "actors/monsters/KindRigidbody.h"

#include "actors/monsters/Monster.h"
#include "config/RoleConfig.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

bool TakeTemplateBody(Monster& monster) {
    auto* body = monster.GetGameObject().GetComponent<engine::Rigidbody2D>();
    // Assigned before the test, so a template without a body leaves Rig2D null.
    monster.Rig2D = body;
    if (!body) {
        engine::Log::ErrorF("角色 {}: 模板 {} 没有刚体", monster.roleConfig ? monster.roleConfig->Id() : 0,
                            monster.GetGameObject().GetName());
        return false;
    }
    if (monster.roleConfig) body->SetMass(static_cast<float>(monster.roleConfig->HaveRigidbody2D()));
    body->SetSimulated(false);
    return true;
}

}  // namespace game
