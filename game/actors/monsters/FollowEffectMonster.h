#pragma once
// A lead wire (gongNeng 12) trailing its burning effect.
// Only what the level set-up and the level reset need is here yet: the fields the set-up fills
// and a tear-down that is safe to run twice. The kind's own behaviour is not built yet.

#include <cstdint>
#include "actors/monsters/Monster.h"

namespace game {

class FollowEffectMonster : public Monster {
public:
    void Start() override {}
    void Update() override {}
    void TearDown() override;

    // The trailing effect; 0 for none.
    int32_t m_leadId = 0;
    bool m_isMeetWall = false;
};

}  // namespace game
