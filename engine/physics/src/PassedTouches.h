#pragma once

#include <vector>

#include <box2d/b2_contact.h>

namespace engine {

// The touches of a bullet with other moving bodies, left to the contact solver alone in a step.
// Box2D sweeps a bullet against every body about it, those it already touches too: each such
// touch is an impact at the start of the step, solved one after another across a pile (its
// worst case), and a bullet driving a stroke on is held back by the very stroke it drives. Once
// the step's solver has handled a touch, the touch is switched off for the rest of the step, so
// that the sweeps catch only what the bullet has not reached yet.
//
// Box2D reports a step's touches in three runs: looked at (all of them), then solved, then, while
// sweeping, looked at and solved again one impact at a time. The first look after a solve is the
// sweeps' start.
class PassedTouches {
public:
    void Reserve(size_t count) {
        m_listed.reserve(count);
        m_passed.reserve(count);
    }
    // Before the step: a touch of a bullet with another moving body, then the step's start.
    void Add(b2Contact& contact);
    void Begin();
    // After the step: Box2D switches every touch on again when it next looks at it.
    void End();

    // The contact listener's reports; in a step without such a touch, one look at a flag.
    void Solved(b2Contact& contact) {
        if (m_run != Run::Idle) SolvedInStep(contact);
    }
    void Looked(b2Contact& contact) {
        if (m_run != Run::Idle) LookedInStep(contact);
    }
    // A touch that ended (or its contact went away) is swept like any other from then on.
    void Ended(b2Contact& contact) {
        if (m_run != Run::Idle) EndedInStep(contact);
    }

private:
    void SolvedInStep(b2Contact& contact);
    void LookedInStep(b2Contact& contact);
    void EndedInStep(b2Contact& contact);

    enum class Run { Idle, Looking, Solving, Sweeping };
    Run m_run = Run::Idle;
    std::vector<b2Contact*> m_listed;  // touching when the step began
    std::vector<b2Contact*> m_passed;  // of those, solved in the step and left out of its sweeps
};

}  // namespace engine
