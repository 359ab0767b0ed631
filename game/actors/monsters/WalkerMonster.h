#pragma once
// What the gunner and the axeman share. Both carry their rigid body in the template and hang
// still (simulation off) until play begins; both walk by a force of twice their walking vector
// (±Force, UpForce) in every physics step; both die when another monster that carries a hit
// effect runs into them; both fire 0.1 s after their attack with the gun launch; and both stop
// that routine in their tear-down, which is safe to run twice.
//
// Reads from its role: HaveRigidbody2D (the mass, 0 and 1 included: no automatic mass here),
// Force, UpForce, BullteId. From the monster that touches it: NpcHitEffect, Destruction.
// Projectiles kill it through their own contact (Bullet); it only stops on IsDie.

#include <glm/vec3.hpp>

#include <string_view>

#include "actors/monsters/Monster.h"
#include "engine/core/Routine.h"

namespace engine {
struct Collision2D;
}

namespace game {

class WalkerMonster : public Monster {
public:
    // The per-frame update of the base does not run on walkers: their course is in FixedUpdate.
    void Update() override {}
    // A harmful monster ran into it.
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    // Stops the firing or striking routine, if one runs.
    void TearDown() override;

    // The gun launch (the projectile role named by BullteId); null when it cannot be made.
    engine::GameObject* ShootBullet();

    // Own clock; the base one is not used by walkers.
    float m_runTime = 0.0f;
    // The course is over: fired, struck, finished or dead.
    bool m_isEnd = false;
    // Walking force before doubling; the sign of x is the walking direction.
    glm::vec3 m_moveV3{0.0f};
    bool m_playRun = false;
    // The local scale at set-up: facing is made by the sign of its x.
    glm::vec3 m_localScale{1.0f};
    // The running firing (or striking) routine.
    engine::RoutineHandle m_attackIe;

    // Horizontal distance is not enough: the reach is measured between the 2D positions.
    float DistanceToHero() const;

protected:
    // Takes the template's rigid body, sets its mass to HaveRigidbody2D and switches its
    // simulation off, as every kind with a template body does (KindRigidbody.h). Logs and
    // returns false when the template carries no body.
    bool TakeTemplateBody();
    // The start of every physics step: true when the course runs on (playing, alive, not over);
    // then the body is simulated and `dt` has been added to the clock.
    bool StepClock(float dt);
    // One step of the walking force 2 × (m_moveV3 x, m_moveV3 y).
    void PushWalk();
    // Stops moving: the velocity becomes zero.
    void Halt();
    bool HeroIsRight() const;
    // Scale (sx, sy, sz) when the hero is to the right, else (-sx, sy, sz).
    void FaceHero();
    void Play(std::string_view state);
    // Starts the firing routine: 0.1 s later the rotation alone stays frozen and the
    // projectile leaves. It keeps running if the walker dies meanwhile.
    void StartShootPlay();

private:
    engine::Routine ShootPlay();
};

}  // namespace game
