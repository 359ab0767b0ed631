#pragma once
// The rule shared by the hero's three head sensors: anything that enters one kills the hero,
// except projectiles and wind (tagged "bullet" / "wind"), which handle their own hits. What it
// was decides the effect shown and the death played; each sensor has its own plain death.

#include "actors/HeroAnimEnum.h"
#include "engine/core/Component.h"

namespace engine {
class Collider2D;
}

namespace game {

class HeroHeadSensor : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // The death of a plain touch on this sensor.
    virtual HeroAnimEnum OwnDeath() const = 0;

    // Names of things that splinter when they hit the head.
    static bool IsSplinterName(std::string_view name);
};

}  // namespace game
