#pragma once
// A spring (gongNeng 9): its pad, the child "tanhuang" with a SpringChildMonster, pushes what
// rests on it by the role's (Force, UpForce); each push sends SpringPlayAnimatorEvent to the
// spring's own owner id, its NPC index in the level. The spring bounces ("run", sound "spring")
// only from "stand": a bounce in progress is not restarted, and "run" returns to "stand" itself.
// Its per-frame update is empty.

#include "actors/monsters/Monster.h"

namespace game {

class Msg;
class SpringChildMonster;

class SpringMonster : public Monster {
public:
    void Start() override;
    void Update() override {}
    void TearDown() override;

    // The pad asked for a bounce.
    void FoceItem(Msg& msg);

    engine::Ref<SpringChildMonster> m_springChildMonster;
    // The NPC index of the level: the bus owner id of its push messages.
    int Id = 0;
};

}  // namespace game
