#include "actors/monsters/FollowEffectMonster.h"
#include "actors/monsters/SpringMonster.h"
#include "actors/monsters/YunMonster.h"
#include "shell/EffectManager.h"
#include "shell/Globals.h"
#include "shell/MsgMng.h"

namespace game {
namespace {

void RemoveEffect(int32_t& id) {
    if (id == 0) return;
    if (EffectManager* effects = Globals::Instance().EffectMng()) effects->RemoveEffect(id);
    id = 0;
}

}  // namespace

void YunMonster::TearDown() {
    RemoveEffect(m_effeId);
}

void FollowEffectMonster::TearDown() {
    RemoveEffect(m_leadId);
}

void SpringMonster::TearDown() {
    // An empty handler removes every listener of the spring's own id for its push message.
    if (MsgMng::Instance())
        MsgMng::RemoveListener(static_cast<uint64_t>(Id), MsgTypeEnum::SpringPlayAnimatorEvent, MsgHandler{});
}

}  // namespace game
