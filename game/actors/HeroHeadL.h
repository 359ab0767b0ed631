#pragma once
// The hero's head sensor on the left side: a plain touch there plays DieL.

#include "actors/HeroHeadSensor.h"

namespace game {

class HeroHeadL : public HeroHeadSensor {
public:
    HeroAnimEnum OwnDeath() const override { return HeroAnimEnum::DieL; }
};

}  // namespace game
