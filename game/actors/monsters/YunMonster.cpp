#include "actors/monsters/YunMonster.h"

#include "shell/EffectManager.h"

namespace game {

void YunMonster::TearDown() {
    EffectManager::ReleaseHeld(m_effeId);
}

}  // namespace game
