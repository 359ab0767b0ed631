#pragma once
// The rain cloud (gongNeng 3). Its drops go back to ChildMonsterPools at the level reset.
// Only what the level set-up and the level reset need is here yet: the fields the set-up fills
// and a tear-down that is safe to run twice. The kind's own behaviour is not built yet.

#include <cstdint>
#include "actors/monsters/Monster.h"

namespace game {

class YunMonster : public Monster {
public:
    void Start() override {}
    void Update() override {}
    void TearDown() override;

    // The spray effect while it runs; 0 for none.
    int32_t m_effeId = 0;
};

}  // namespace game
