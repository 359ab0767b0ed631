#pragma once
// A projectile: pushed once by its launcher, then left to physics. Its contacts decide the
// round: reaching the hero's head (layer 11) loses the level, hitting a gunner or axeman kills
// that monster, and a boomerang that meets a drawn line is pushed back towards where it came from.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

#include "actors/monsters/BulletType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace game {

class Monster;
class RoleConfig;

class Bullet : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    // A pooled shot put away goes back to its pool and leaves its launcher's list.
    void OnDisable() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    // The head sensors are triggers: touching one is a contact too.
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // The boomerang's return: 0.1 s after touching a line, a push back of (-ForceX, 0).
    engine::Routine WaiteGo();

    const RoleConfig* BulletRoleConfig = nullptr;
    game::BulletType BulletType = game::BulletType::PaoDan;
    float ForceX = 0.0f;
    engine::Ref<engine::Rigidbody2D> Rig2D;
    engine::Ref<engine::Animator> BulletAnimator;
    // The gunner whose ChildObjList holds it, if any.
    engine::Ref<Monster> Launcher;
    // Set for a pooled shot (ShotPool): its pool's key and the local placement the template gave
    // its object and each object below it, in the order of a walk down the tree.
    struct Placement {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    std::string PoolKey;
    std::vector<Placement> Made;

private:
    void OnContact(engine::GameObject& other);
};

}  // namespace game
