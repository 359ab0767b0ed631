/*
 * Pushes bodies that stay in the trigger area with a force read from the role once, at Start.
 * Later changes to the role's values do not reach m_v2.
 */
#include "actors/monsters/WindMonster.h"

#include "actors/Feedback.h"
#include "config/RoleConfig.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void WindMonster::Start() {
    m_v2 = roleConfig ? glm::vec2(roleConfig->Force(), roleConfig->UpForce()) : glm::vec2(0.0f);
    if (GetGameObject().GetName().find("YinCang") == std::string::npos) PlaySoundEffect("wind");
}

void WindMonster::OnTriggerStay2D(engine::Collider2D& other) {
    // Outside play nothing is pushed.
    if (!IsPlaying()) return;
    engine::GameObject& obj = other.GetGameObject();
    engine::Rigidbody2D* body = obj.GetComponent<engine::Rigidbody2D>();
    // Only the direct parent is asked, so a body two levels up stays unmoved.
    if (!body)
        if (engine::Transform* parent = obj.GetTransform().GetParent())
            body = parent->GetGameObject().GetComponent<engine::Rigidbody2D>();
    if (body) body->AddForce(m_v2);
}

}  // namespace game
