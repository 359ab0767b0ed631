#pragma once
// The gunner and the boomerang thrower (gongNeng 1).
// Only what the level set-up and the level reset need is here yet: the fields the set-up fills
// and a tear-down that is safe to run twice. The kind's own behaviour is not built yet.

#include <utility>
#include "actors/monsters/Monster.h"
#include "engine/core/Routine.h"

namespace game {

class ShooterMonster : public Monster {
public:
    // Its own set-up and physics-step course come with the kind's behaviour; the base ones
    // must not run on it.
    void Start() override {}
    void Update() override {}
    void TearDown() override {
        if (m_shootPlay) StopRoutine(std::exchange(m_shootPlay, {}));
    }
    // The gun launch.
    engine::GameObject* ShootBullet();

private:
    engine::RoutineHandle m_shootPlay;
};

}  // namespace game
