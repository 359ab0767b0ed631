#pragma once
// The pad of a spring: the component on the spring's child "tanhuang". Every body resting on it
// is pushed by (Force, UpForce) in every physics step of the touch, in any game state (layer-13
// scenery is ignored), and each push asks the spring (by its owner id on the bus) to bounce.
// A gunner on the pad is frozen in x and rotation first (except in levels 126 and 127); a
// projectile is held still in the push; a boomerang is pushed once, when it arrives.

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace game {

class SpringChildMonster : public engine::Component {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;

    float Force = 0.0f;
    float UpForce = 0.0f;
    // Owner id of the spring on the bus.
    uint64_t FaId = 0;

private:
    void Push(engine::Rigidbody2D& body);
};

}  // namespace game
