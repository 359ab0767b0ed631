#pragma once
// One pooled effect object. It is either placed (its target is its own object and it stays
// put) or attached to a target whose position and rotation it copies each step while following.
// It is free for reuse exactly when its object is hidden.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class Effect {
public:
    explicit Effect(engine::GameObject& obj) : m_obj(&obj) {}

    // Prepares a new use: moves onto the target, takes the rotation and shows the object with
    // its animation back at the start.
    void Reset(engine::GameObject& target, bool isFollowing, float time, const glm::quat& rotation,
               bool isGoto);
    // Restarts the animation (when the object has an animator), then shows or hides the object.
    void SetActive(bool active);
    // The object's own active flag; false once the object is gone.
    bool GetActive() const;
    // The effect's own per-frame step.
    void Step();

    engine::GameObject* EffectObj() const { return m_obj.Get(); }
    engine::GameObject* GetTarget() const { return m_target.Get(); }
    bool IsFollowing() const { return m_isFollowing; }
    bool IsGoto() const { return m_isGoto; }
    // Uses so far (an effect made ahead and never shown has none), for tools and tests.
    int Uses() const { return m_uses; }

    // An all-zero quaternion means no rotation.
    static glm::quat AsRotation(const glm::quat& rotation);

    float ExsitTime = 0.0f;

private:
    bool m_isFollowing = false;
    engine::Ref<engine::GameObject> m_obj;
    engine::Ref<engine::GameObject> m_target;
    bool m_isGoto = false;
    int m_uses = 0;
};

}  // namespace game
