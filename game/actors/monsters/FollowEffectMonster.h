#pragma once
// A lead wire (gongNeng 12): a falling object (a bomb "zhadan") trailing its role's FollowEffect
// from its child "LeadWireEffect" (a burning fuse) from set-up on. It gets its rigid body when
// play begins, or when the balloon carrying it bursts: kinematic if IsKinematic, else
// HaveRigidbody2D 1 is the automatic mass and any other non-zero value the mass; 0 never gets
// one. A wall kicks it once (m_isMeetWall). Touching the hero is the head sensors' business:
// a "zhadan" there plays "boom".

#include <cstdint>

#include "actors/monsters/Monster.h"

namespace game {

class FollowEffectMonster : public Monster {
public:
    void Start() override;
    void Update() override;
    void TearDown() override;

    // The child the trailing effect follows; empty when the template has none.
    engine::Ref<engine::GameObject> m_leadWireEffect;
    // The trailing effect; 0 for none.
    int32_t m_leadId = 0;
    // A wall has already kicked this monster.
    bool m_isMeetWall = false;

    // The trail lasts the whole level; the tear-down ends it.
    static constexpr float kTrailSeconds = 5000.0f;
};

}  // namespace game
