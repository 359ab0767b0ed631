#include "actors/monsters/FollowEffectMonster.h"

#include "shell/EffectManager.h"

namespace game {

void FollowEffectMonster::TearDown() {
    EffectManager::ReleaseHeld(m_leadId);
}

}  // namespace game
