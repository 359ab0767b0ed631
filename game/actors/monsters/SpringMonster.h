#pragma once
// A spring pad (gongNeng 9), addressed on the bus by its NPC index.
// Only what the level set-up and the level reset need is here yet: the fields the set-up fills
// and a tear-down that is safe to run twice. The kind's own behaviour is not built yet.

#include "actors/monsters/Monster.h"

namespace game {

class SpringMonster : public Monster {
public:
    void Start() override {}
    void Update() override {}
    void TearDown() override;

    // The NPC index of the level: the bus owner id of its push messages.
    int Id = 0;
};

}  // namespace game
