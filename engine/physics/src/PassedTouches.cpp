#include "PassedTouches.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

namespace engine {
namespace {

// A touch between a bullet and another moving body.
bool OfBulletOnMoving(const b2Contact& c) {
    const b2Body& a = *c.GetFixtureA()->GetBody();
    const b2Body& b = *c.GetFixtureB()->GetBody();
    return (a.IsBullet() || b.IsBullet()) && a.GetType() == b2_dynamicBody && b.GetType() == b2_dynamicBody;
}

// Whether a body touches scenery (static or kinematic).
bool OnScenery(const b2Body& b) {
    for (const b2ContactEdge* e = b.GetContactList(); e; e = e->next)
        if (e->other->GetType() != b2_dynamicBody && e->contact->IsTouching()) return true;
    return false;
}

bool Drop(std::vector<b2Contact*>& list, const b2Contact& contact) {
    const auto at = std::find(list.begin(), list.end(), &contact);
    if (at == list.end()) return false;
    *at = list.back();
    list.pop_back();
    return true;
}

}  // namespace

void PassedTouches::Add(b2Contact& contact) {
    // Two bullets touching share the touch.
    if (std::find(m_listed.begin(), m_listed.end(), &contact) == m_listed.end()) m_listed.push_back(&contact);
}

void PassedTouches::Begin() {
    m_passed.clear();
    m_run = m_listed.empty() ? Run::Idle : Run::Looking;
}

void PassedTouches::End() {
    m_listed.clear();
    m_passed.clear();
    m_run = Run::Idle;
}

void PassedTouches::SolvedInStep(b2Contact& contact) {
    if (m_run == Run::Sweeping) return;
    m_run = Run::Solving;
    if (!contact.IsTouching() || !OfBulletOnMoving(contact) ||
        std::find(m_listed.begin(), m_listed.end(), &contact) == m_listed.end())
        return;
    // What a bullet presses into scenery through the body it touches is swept with it (a heavy
    // line landing on a crate).
    if (OnScenery(*contact.GetFixtureA()->GetBody()) || OnScenery(*contact.GetFixtureB()->GetBody())) return;
    Drop(m_listed, contact);
    m_passed.push_back(&contact);
    contact.SetEnabled(false);
}

void PassedTouches::LookedInStep(b2Contact& contact) {
    if (m_run == Run::Solving) m_run = Run::Sweeping;
    if (m_run != Run::Sweeping || m_passed.empty() || !OfBulletOnMoving(contact)) return;
    if (std::find(m_passed.begin(), m_passed.end(), &contact) != m_passed.end()) contact.SetEnabled(false);
}

void PassedTouches::EndedInStep(b2Contact& contact) {
    if (!Drop(m_listed, contact)) Drop(m_passed, contact);
}

}  // namespace engine
