/*
 * Links a spring to its pad and plays the bounce. Start copies the role's forces to the pad and
 * registers FoceItem on the message bus under the key the pad receives as FaId. Each push on the
 * pad then comes back as a message that may start the animation and sound.
 */
#include "actors/monsters/SpringMonster.h"

#include "actors/Feedback.h"
#include "actors/monsters/SpringChildMonster.h"
#include "config/RoleConfig.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "shell/MsgMng.h"

namespace game {
namespace {

MsgHandler FoceItemHandler(SpringMonster* spring) {
    return MsgHandler::Connect<&SpringMonster::FoceItem>(spring);
}

}  // namespace

void SpringMonster::Start() {
    m_teachAnimator = GetGameObject().GetComponent<engine::Animator>();
    engine::Transform* pad = GetTransform().Find("tanhuang");
    SpringChildMonster* child = pad ? pad->GetGameObject().GetComponent<SpringChildMonster>() : nullptr;
    m_springChildMonster = child;
    if (child) {
        child->Force = roleConfig ? roleConfig->Force() : 0.0f;
        child->UpForce = roleConfig ? roleConfig->UpForce() : 0.0f;
        // Must equal the key used for the listener below, or the pad's messages would not reach
        // this spring.
        child->FaId = static_cast<uint64_t>(Id);
    } else {
        engine::Log::ErrorF("弹簧 {}: 没有带 SpringChildMonster 的子物体 tanhuang",
                            GetGameObject().GetName());
    }
    MsgMng::AddListener(static_cast<uint64_t>(Id), MsgTypeEnum::SpringPlayAnimatorEvent,
                        FoceItemHandler(this));
}

void SpringMonster::FoceItem(Msg& msg) {
    (void)msg;
    engine::Animator* animator = m_teachAnimator.Get();
    // A resting body sends a message in every physics step, so only a spring in "stand" reacts;
    // messages that arrive during "run" neither restart the animation nor repeat the sound.
    if (!animator || !animator->IsPlaying("stand")) return;
    animator->Play("run");
    PlaySoundEffect("spring");
}

// Undoes the registration made in Start, under the same key and event; without a bus there is
// nothing to remove.
void SpringMonster::TearDown() {
    // Only the spring listens under its own id: an empty handler removes every listener there.
    if (MsgMng::Instance())
        MsgMng::RemoveListener(static_cast<uint64_t>(Id), MsgTypeEnum::SpringPlayAnimatorEvent, MsgHandler{});
}

}  // namespace game
