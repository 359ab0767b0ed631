#pragma once
// A behaviour attached to a GameObject. The engine calls its moments: Awake when it is created,
// Start before its first Update, Update every frame, FixedUpdate every physics step, the contact
// and trigger moments after each step, OnEnable/OnDisable, OnDestroy when it is removed and
// OnGUI while the immediate-mode GUI draws. An exception escaping a moment is logged and ends
// only that call.

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& GetGameObject() const { return *m_gameObject; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;
    // A component carries its object's name.
    const std::string& GetName() const override;
    void SetName(std::string name) override;

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return m_started; }

    template <class T>
    T* GetComponent() const;

    // Timed routines hosted by this component; they end when it is destroyed or its object is
    // deactivated. The first step runs inside StartRoutine.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Moments; called by the engine only.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { m_quietMoments |= kUpdateMoment; }
    virtual void FixedUpdate() { m_quietMoments |= kFixedUpdateMoment; }
    virtual void OnCollisionEnter2D(const Collision2D& collision) {
        (void)collision;
        m_quietMoments |= kCollisionEnterMoment;
    }
    virtual void OnCollisionStay2D(const Collision2D& collision) {
        (void)collision;
        m_quietMoments |= kCollisionStayMoment;
    }
    virtual void OnTriggerEnter2D(Collider2D& other) {
        (void)other;
        m_quietMoments |= kTriggerEnterMoment;
    }
    virtual void OnTriggerStay2D(Collider2D& other) {
        (void)other;
        m_quietMoments |= kTriggerStayMoment;
    }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnGUI() {}

    // The moments above that this component's class leaves as they are here, doing nothing:
    // learnt at their first call, after which the engine calls them no more (and the physics
    // world gathers no contact points for them). Most components have no Update of their own,
    // and a frame no longer calls a few hundred empty ones. (So an override never calls these
    // defaults: they are the mark of a class that has none.)
    enum Moment : uint8_t {
        kCollisionEnterMoment = 1,
        kCollisionStayMoment = 2,
        kTriggerEnterMoment = 4,
        kTriggerStayMoment = 8,
        kUpdateMoment = 16,
        kFixedUpdateMoment = 32,
    };
    bool IsQuietAt(Moment moment) const { return (m_quietMoments & moment) != 0; }

private:
    friend class Engine;
    friend class GameObject;
    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    // OnEnable has run and OnDisable has not yet followed it.
    bool m_enableNotified = false;
    // Waiting in the engine's start queue.
    bool m_startQueued = false;
    // OnDisable/OnDestroy have run for its removal; they never run twice.
    bool m_destroyNotified = false;
    uint8_t m_quietMoments = 0;
};

}  // namespace engine

// GameObject defines Component::GetComponent once both types are complete.
#include "engine/core/GameObject.h"
