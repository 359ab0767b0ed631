#pragma once
// The walking melee attacker (gongNeng 2): axemen, swordsmen, wolves, cars.
// Only what the level set-up and the level reset need is here yet: the fields the set-up fills
// and a tear-down that is safe to run twice. The kind's own behaviour is not built yet.

#include <utility>
#include "actors/monsters/Monster.h"
#include "engine/core/Routine.h"

namespace game {

class AxemanMonster : public Monster {
public:
    void Start() override {}
    void Update() override {}
    void TearDown() override {
        if (m_attackIe) StopRoutine(std::exchange(m_attackIe, {}));
    }
    // The gun launch, when the role names a projectile.
    engine::GameObject* ShootBullet();

private:
    engine::RoutineHandle m_attackIe;
};

}  // namespace game
