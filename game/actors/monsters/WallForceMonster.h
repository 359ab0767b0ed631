#pragma once
// A wall (gongNeng 11) that kicks a lead wire once when it runs into it.
// Only what the level set-up and the level reset need is here yet: the fields the set-up fills
// and a tear-down that is safe to run twice. The kind's own behaviour is not built yet.

#include "actors/monsters/Monster.h"

namespace game {

class WallForceMonster : public Monster {
public:
    void Start() override {}
    void Update() override {}
};

}  // namespace game
