#pragma once
// The hero's head sensor on the top: a plain touch there plays Die.

#include "actors/HeroHeadSensor.h"

namespace game {

class HeroHeadUp : public HeroHeadSensor {
public:
    HeroAnimEnum OwnDeath() const override { return HeroAnimEnum::Die; }
};

}  // namespace game
