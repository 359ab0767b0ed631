#pragma once
// A wall (gongNeng 11) that gives each lead-wire monster (layer 9) a one-time kick of (1.5, 1.5)
// the first time it runs into any wall. Other contacts do nothing; it has no body, schedule or
// set-up of its own.

#include <glm/vec2.hpp>

#include "actors/monsters/Monster.h"

namespace game {

class WallForceMonster : public Monster {
public:
    void Start() override {}
    void Update() override {}
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    static constexpr glm::vec2 kKick{1.5f, 1.5f};
};

}  // namespace game
