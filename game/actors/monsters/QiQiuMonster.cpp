#include "actors/monsters/QiQiuMonster.h"

#include "actors/Feedback.h"
#include "config/RoleConfig.h"
#include "engine/core/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/tween/TweenSystem.h"

namespace game {

void QiQiuMonster::Start() {
    m_collider2D = GetGameObject().GetComponent<engine::CircleCollider2D>();
}

// A solid balloon reports a touch as a contact, a burst one (a trigger) as an overlap: both
// count, so a line that lands on it or a swarm that flies into it bursts it alike.
void QiQiuMonster::OnTriggerEnter2D(engine::Collider2D& other) {
    (void)other;
    Burst();
}

void QiQiuMonster::OnCollisionEnter2D(const engine::Collision2D& collision) {
    (void)collision;
    Burst();
}

void QiQiuMonster::Burst() {
    if (!IsPlaying()) return;
    Monster* carried = BangDingObjMonster.Get();
    if (!carried) return;
    carried->IsQiQiu = false;
    if (engine::CircleCollider2D* circle = m_collider2D.Get()) circle->SetTrigger(true);
    if (auto* tweens = GetEngine().GetSystem<engine::TweenSystem>())
        tweens->DoScale(GetTransform(), glm::vec3(0.0f), kShrinkSeconds);
    const RoleConfig* carriedRole = carried->roleConfig;
    const std::string* carriedHit = carriedRole ? carriedRole->HitEffect() : nullptr;
    if (carriedHit && !carriedHit->empty()) {
        PlaySoundEffect("ballon");
        const glm::vec3 at = GetTransform().GetPosition();
        const std::string* own = roleConfig ? roleConfig->HitEffect() : nullptr;
        if (own) PlaceEffect({at.x, at.y + 0.1f, at.z}, *own);
    }
}

}  // namespace game
