#pragma once
// The gunner and the boomerang thrower (gongNeng 1). Its course runs on its Times list (T0, T1,
// T2) in physics steps while the round is played:
//   one time:     waits T0, plays "attack" and fires 0.1 s later;
//   two times:    waits T0, walks towards the side where the hero stood at set-up until
//                 T0 + T1, then stops facing the hero ("stand") and never fires;
//   three or more: as two, then at |T0| + |T1| + |T2| plays "attack" and fires 0.1 s later.
// The walking direction is fixed at set-up. The template carries the rigid body, a collider,
// the states "run", "stand", "attack", "die" and the muzzle child "shootPos"; it faces right at a
// positive x scale. Times must hold at least one entry: without it the shooter stays idle (logged).
// Before each shot it aims for AimTelegraph::kLead seconds (a look and a sound only).

#include <vector>

#include "actors/monsters/WalkerMonster.h"

namespace game {

class ShooterMonster : public WalkerMonster {
public:
    void Start() override;
    void FixedUpdate() override;

    // The walk has ended and the shooter stands facing the hero.
    bool m_tepTwo = false;

    // When "attack" comes on the course's clock; below 0 for a course that never fires.
    static float AttackTime(const std::vector<float>& times);

private:
    void WarnOfTheShot(const std::vector<float>& times);
};

}  // namespace game
