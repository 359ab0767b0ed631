/*
 * Turns a finished line's collisions into a thud and dust, passing each through three filters:
 * closing speed, which line of a pair reports, and the quiet time.
 */
#include "actors/LineImpact.h"

#include <glm/geometric.hpp>

#include "actors/Feedback.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "shell/AppConst.h"

namespace game {

void LineImpact::Start() {
    ReadySoundEffect(AppConst::impactSound);
    ReadyEffect(kDustEffect, kDustReady);
}

void LineImpact::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (glm::length(collision.relativeVelocity) < kMinSpeed) return;
    // Both lines get this call, and the lower instance id reports. Leaving before the timer is
    // touched keeps the silent line's quiet time unspent.
    if (collision.gameObject)
        if (auto* other = collision.gameObject->GetComponent<LineImpact>())
            if (other->GetInstanceID() < GetInstanceID()) return;
    const double now = GetEngine().GetTime().time;
    if (now - m_lastImpact < kQuietTime) return;
    m_lastImpact = now;
    ++m_impacts;
    glm::vec2 at(GetTransform().GetPosition());
    if (collision.contactCount > 0) at = collision.GetContacts().front().point;
    PlaySoundEffect(AppConst::impactSound);
    PlaceEffect({at, 0.0f}, kDustEffect, kDustSeconds);
}

}  // namespace game
