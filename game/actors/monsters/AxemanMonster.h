#pragma once
// The walking melee attacker (gongNeng 2): axemen, zombies, wolves, cars, and walkers that throw.
// It follows its schedule of named steps (NextAnimatorName | Times, x targets of the "run" steps
// from MoveXPositions) in physics steps while the round is played:
//   "run"    walks; a walk with an x target goes on, however long, until it is within 0.16 of
//            it. With four or more steps the direction is the sign of the step's time and the
//            facing follows the table by object name; with fewer it walks to the hero's side.
//   "stand"  stops and faces the hero.
//   "attack" strikes when the hero is within AttackDis or the step came late (a walk held up
//            past the sum of all step times); with a projectile, a late step throws instead.
// While walking it strikes as soon as the hero comes within AttackDis. A strike kills the hero
// 0.12 s later if the hero is still within reach and the axeman alive. With BullteId set, the end
// of the schedule throws the projectile ("attack", 0.1 s, then the gun launch).
// A "Wolf" plays "wolf" at set-up; a "Car" plays "gas". While it walks its reach shows on the
// ground (ReachTelegraph), and before each strike it gathers itself (LungeTelegraph): looks only.

#include <string>

#include "actors/monsters/WalkerMonster.h"

namespace game {

class AxemanMonster : public WalkerMonster {
public:
    void Start() override;
    void FixedUpdate() override;

    // The step change: the current step has run its time.
    void PlayAnimator();

    // The x target value of a step that has none.
    static constexpr float kNoTarget = 1000.0f;
    // A walk with a target ends this close to it.
    static constexpr float kTargetReach = 0.16f;
    // It has struck (its course is over).
    bool m_struck = false;
    // Whether an "attack" step reached after `spent` seconds of its step comes late: past the
    // whole course's time, when it strikes wherever the hero is.
    bool IsLate(float spent) const;

private:
    void BeginRun(const MonsterAnimal& step);
    void Strike(const std::string& state);
    // Turns the figure for a walk in the schedule's fixed direction, by its object name.
    void FaceWalk(bool right);
    void StartThrow();
    engine::Routine AttackDisOk();
    size_t StepCount() const { return m_stepDic ? m_stepDic->size() : 0; }
};

}  // namespace game
