#pragma once
// Wind (gongNeng 7). It inherits the base per-frame update and tear-down.
// Only what the level set-up and the level reset need is here yet: the fields the set-up fills
// and a tear-down that is safe to run twice. The kind's own behaviour is not built yet.

#include "actors/monsters/Monster.h"

namespace game {

class WindMonster : public Monster {
public:
    void Start() override {}
};

}  // namespace game
