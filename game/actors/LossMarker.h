#pragma once
// Says what ended a lost round: a red ring that beats round the object or monster that reached
// the hero, with a bright flash at first, from the loss until the level is set up again. It
// follows the killer while that still exists (a falling pillar, a walker), and stays where it
// struck once it is gone (a bullet, a drop). It only marks: the restart keeps its time.
//
// Whoever ends the round names the killer to the hero (Hero::NoteKiller); the level controller
// places the marker when the game-over message arrives.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider2D;
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class LossMarker : public engine::Component {
public:
    static constexpr const char* kName = "LossMarker";
    static constexpr const char* kFlashName = "Flash";
    static constexpr float kBeat = 0.3f;
    static constexpr float kFlashTime = 0.15f;
    static constexpr float kMinRadius = 0.18f;
    static constexpr float kMaxRadius = 0.8f;

    // A marker round `killer` (or at `where` when it is gone already), under `parent`.
    static LossMarker& Place(engine::Engine& engine, engine::GameObject* killer, glm::vec2 where,
                             engine::Transform* parent);

    void Update() override;

    engine::GameObject* Target() const { return m_target.Get(); }
    float Radius() const { return m_radius; }

private:
    void Follow();
    // The centre and half-size of what the target's colliders cover.
    bool Measure(glm::vec2& centre, float& radius);

    engine::Ref<engine::GameObject> m_target;
    engine::Ref<engine::GameObject> m_flash;
    glm::vec2 m_where{0.0f};
    float m_radius = kMinRadius;
    float m_time = 0.0f;
    // Reused by each frame's measure.
    std::vector<engine::Collider2D*> m_colliders;
};

}  // namespace game
