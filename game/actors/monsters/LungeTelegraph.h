#pragma once
// A walker's lunge shows itself: from as soon as its rules make a strike due, and at least kLead
// seconds before it, the drawn figure gathers itself (squashes down over its feet and leans back
// from the hero); when the strike comes it springs forward and settles. A look only: it poses the
// drawn "body" part after the animator has, never the object that carries the collider and the
// rigid body, and it decides nothing about when or whether the walker strikes. A soft growl
// ("gather") is heard as each crouch begins.
//
// Foreseen strikes: a walk that closes on the hero (its closing speed and acceleration over the
// last physics step carried forward to the reach), a step that ends on a known clock into an
// "attack" the walker will make (near or late) or into a walk that starts in or close to reach.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class AxemanMonster;

class LungeTelegraph : public engine::Component {
public:
    // The least warning before a strike.
    static constexpr float kLead = 0.4f;

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

    // Gathering for a foreseen strike now.
    bool IsCrouching() const { return m_gathering; }
    // How far the drawn figure is gathered: 1 fully crouched, 0 upright, below 0 springing.
    float Crouch() const { return m_amount; }
    // Seconds to the strike as last foreseen; infinity when none is foreseen.
    float StrikeEta() const { return m_eta; }

private:
    static constexpr float kNever = std::numeric_limits<float>::infinity();

    float ForeseeStrike(float dt);
    float WalkEta(float distance, float reach, float dt);
    float StepEndEta(float distance, float reach) const;
    void Advance(float dt);
    void Pose();

    engine::Ref<AxemanMonster> m_walker;
    engine::Ref<engine::GameObject> m_body;
    bool m_gathering = false;
    bool m_sprung = false;
    float m_springTime = 0.0f;
    float m_springFrom = 0.0f;
    float m_amount = 0.0f;
    float m_eta = kNever;
    // The last physics step's distance to the hero and closing speed, for the walk's forecast.
    float m_lastDistance = -1.0f;
    float m_lastRate = 0.0f;
    bool m_hasRate = false;
    // The part's pose under ours, and what we last wrote over it: a value still as we wrote it
    // was left alone by the animator, so ours comes off before the next one goes on.
    bool m_posed = false;
    glm::vec3 m_basePos{0.0f}, m_baseScale{1.0f}, m_wrotePos{0.0f}, m_wroteScale{1.0f};
    glm::quat m_baseRot{1.0f, 0.0f, 0.0f, 0.0f}, m_wroteRot{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
