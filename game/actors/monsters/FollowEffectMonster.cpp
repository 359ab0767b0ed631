/*
 * Hangs the trailing effect on the fuse child at set-up, then watches in Update for the moment the
 * object may fall and gives it a body.
 */
#include "actors/monsters/FollowEffectMonster.h"

#include <glm/gtc/quaternion.hpp>

#include "config/RoleConfig.h"
#include "shell/EffectManager.h"
#include "shell/Globals.h"

namespace game {

void FollowEffectMonster::Start() {
    engine::Transform* child = GetTransform().Find("LeadWireEffect");
    m_leadWireEffect = child ? &child->GetGameObject() : nullptr;
    engine::GameObject* fuse = m_leadWireEffect.Get();
    EffectManager* effects = Globals::Instance().EffectMng();
    const std::string* path = roleConfig ? roleConfig->FollowEffect() : nullptr;
    // With one of these missing no trail is started and m_leadId keeps its value.
    if (!fuse || !effects || !path || path->empty()) return;
    m_leadId = effects->AddEffect(fuse, true, *path, kTrailSeconds, glm::quat(0.0f, 0.0f, 0.0f, 0.0f), false);
}

void FollowEffectMonster::Update() {
    // An existing Rig2D ends the watch, so no second body is made.
    if (!IsPlaying() || IsQiQiu || Rig2D) return;
    if (roleConfig && roleConfig->HaveRigidbody2D() != 0) CreateRigidbody2D();
}

void FollowEffectMonster::TearDown() {
    EffectManager::ReleaseHeld(m_leadId);
}

}  // namespace game
