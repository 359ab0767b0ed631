#pragma once
// A flying swarm (gongNeng 8): bees, a bat, a flying swordsman. It flies the course the level
// gives it, legs of (dx, dy, seconds) at 1.2 × (dx, dy) units per second (the direction is not
// normalised), after waiting the role's first Times entry into play. Each physics step it casts
// its body 0.045 ahead: a drawn "Line" in the way is shoved aside (it becomes mass 1, drag 0 for
// the rest of the level) while the swarm waits in place with its leg clock running; scenery on
// layer 13 not tagged "fly" stops it for good. Its members (the direct children) are turned to
// each leg. It has no attack of its own: the hero's head sensors see it.
//
// Reads from its role: HaveRigidbody2D (the mass of the template's body), Times[0] (the delay).
// From its name: "Bees" hums "bee" at set-up, "Bat" shoves with ×80 (others ×50), "jiankeFly"
// plays "attack" when a leg ends while it stands still.
// It inherits the base per-frame update and tear-down; its course runs in physics steps.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

#include "actors/monsters/Monster.h"
#include "config/RecordValue.h"
#include "engine/physics/RaycastHit2D.h"

namespace game {

class FlyMonster : public Monster {
public:
    FlyMonster();

    void Start() override;
    void FixedUpdate() override;

    // One physics step of the current leg along `direction`; the leg index is not read.
    void Tep(int step, glm::vec2 direction, float duration);
    // Turns the members: 0 for a leg going right, 1 going left, anything else a vertical leg.
    void ChangRotation(int fangXiang);

    // Own clock: physics time since play began.
    float m_runTime = 0.0f;
    bool m_isEnd = false;
    glm::vec3 m_moveV3{0.0f};
    bool m_playRun = true;
    glm::vec3 m_localScale{1.0f};
    std::vector<engine::RaycastHit2D> m_hit;
    // The course: legs of [dx, dy, seconds], from the level's swarm courses; null for none.
    const FloatArray2* flyRotationsTime = nullptr;
    int m_curTep = 0;
    float speed = 1.2f;
    std::vector<engine::Ref<engine::GameObject>> m_childList;
    glm::vec2 m_orientation{0.0f};
    float m_chiXuTime = 1.1f;
    // Physics time spent in the current leg.
    float m_cheacktime = 0.0f;
    bool m_fristChaoXiang = true;

    // How far ahead each step looks for what is in the way.
    static constexpr float kLookAhead = 0.045f;

private:
    // Leg `index` of the course as (dx, dy) and its duration; a short row reads as zeros.
    glm::vec2 LegDirection(size_t index) const;
    float LegDuration(size_t index) const;
    size_t LegCount() const;
    void TurnFor(glm::vec2 direction);
    float StartDelay() const;
};

}  // namespace game
