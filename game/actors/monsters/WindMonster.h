#pragma once
// Wind (gongNeng 7): its trigger area (tagged "wind", which the head sensors ignore) pushes
// every body inside it by the role's (Force, UpForce) in every physics step of play: lines,
// the hero, monsters and projectiles alike. A collider without a body of its own moves its
// parent's body. It blows "wind" at set-up unless its name says "YinCang" (a silent wind).
// It inherits the base per-frame update (a body when play begins if HaveRigidbody2D says so)
// and tear-down.

#include <glm/vec2.hpp>

#include "actors/monsters/Monster.h"

namespace game {

class WindMonster : public Monster {
public:
    void Start() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

    // The push: (Force, UpForce).
    glm::vec2 m_v2{0.0f};
};

}  // namespace game
