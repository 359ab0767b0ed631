#pragma once
// A flying swarm (gongNeng 8). It inherits the base per-frame update and tear-down.
// Only what the level set-up and the level reset need is here yet: the fields the set-up fills
// and a tear-down that is safe to run twice. The kind's own behaviour is not built yet.

#include "actors/monsters/Monster.h"
#include "config/RecordValue.h"

namespace game {

class FlyMonster : public Monster {
public:
    void Start() override {}

    // Its course: legs of [dx, dy, seconds], from the level's swarm courses; null for none.
    const FloatArray2* flyRotationsTime = nullptr;
};

}  // namespace game
