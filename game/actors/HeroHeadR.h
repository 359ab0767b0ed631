#pragma once
// The hero's head sensor on the right side: a plain touch there plays DieR.

#include "actors/HeroHeadSensor.h"

namespace game {

class HeroHeadR : public HeroHeadSensor {
public:
    HeroAnimEnum OwnDeath() const override { return HeroAnimEnum::DieR; }
};

}  // namespace game
