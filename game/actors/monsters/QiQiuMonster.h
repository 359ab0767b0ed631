#pragma once
// A balloon (gongNeng 10) carrying another monster of the level.
// Only what the level set-up and the level reset need is here yet: the fields the set-up fills
// and a tear-down that is safe to run twice. The kind's own behaviour is not built yet.

#include "actors/monsters/Monster.h"

namespace game {

class QiQiuMonster : public Monster {
public:
    void Start() override {}
    void Update() override {}

    // The monster it carries; it stays passive (IsQiQiu) until the balloon bursts.
    engine::Ref<Monster> BangDingObjMonster;
};

}  // namespace game
