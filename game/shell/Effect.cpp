/*
 * Places, shows, hides and moves one reusable effect object on behalf of the manager that owns it.
 * Reset begins a use and finishes in SetActive, which rewinds the animation; Step then keeps a
 * following effect on its target. Step does not end a use itself: it sets ExsitTime below zero and
 * leaves the final hiding to the owner.
 */
#include "shell/Effect.h"

#include <cmath>
#include "engine/core/Engine.h"

#include "engine/render/Animator.h"

namespace game {
namespace {

bool IsGone(const engine::Ref<engine::GameObject>& ref) {
    const engine::GameObject* go = ref.Get();
    return !go || go->IsDestroyPending();
}

}  // namespace

glm::quat Effect::AsRotation(const glm::quat& rotation) {
    const float lengthSquared = glm::dot(rotation, rotation);
    // Dividing by a length near zero would give NaN or noise, hence the identity; (2, 0, 0, 0) has
    // squared length 4 and becomes (1, 0, 0, 0).
    if (lengthSquared <= 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return rotation / std::sqrt(lengthSquared);
}

void Effect::Reset(engine::GameObject& target, bool isFollowing, float time, const glm::quat& rotation,
                   bool isGoto) {
    ++m_uses;
    m_target = &target;
    m_isFollowing = isFollowing;
    m_isGoto = isGoto;
    ExsitTime = time;
    if (engine::GameObject* obj = m_obj.Get()) {
        engine::Transform& t = obj->GetTransform();
        t.SetPosition(target.GetTransform().GetPosition());
        t.SetRotation(AsRotation(rotation));
    }
    SetActive(true);
}

void Effect::SetActive(bool active) {
    engine::GameObject* obj = m_obj.Get();
    if (!obj) return;
    if (engine::Animator* animator = obj->GetComponent<engine::Animator>()) {
        // Rebind, one frame's advance, rebind: the animation is back at its first pose.
        animator->Rebind();
        animator->Update(obj->GetEngine().GetTime().deltaTime);
        animator->Rebind();
    }
    obj->SetActive(active);
}

bool Effect::GetActive() const {
    const engine::GameObject* obj = m_obj.Get();
    return obj && obj->ActiveSelf();
}

void Effect::Step() {
    engine::GameObject* obj = m_obj.Get();
    if (!obj) {
        // The object itself was destroyed from outside: nothing is left to show.
        ExsitTime = -1.0f;
        return;
    }
    if (IsGone(m_target)) {
        // A negative time makes the manager end the effect on its next pass; with m_isGoto it
        // stays where it is until its own time runs out.
        if (!m_isGoto) ExsitTime = -1.0f;
        return;
    }
    if (!m_isFollowing) return;
    engine::GameObject& target = *m_target.Get();
    if (!target.ActiveInHierarchy()) {
        // Hides the object directly, so the animation is not rewound; while hidden, the effect
        // counts as free and another use may take it.
        obj->SetActive(false);
        return;
    }
    if (!obj->ActiveSelf()) obj->SetActive(true);
    engine::Transform& t = obj->GetTransform();
    t.SetPosition(target.GetTransform().GetPosition());
    t.SetRotation(target.GetTransform().GetRotation());
}

}  // namespace game
