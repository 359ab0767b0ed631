#pragma once
// The character the player protects. Its body takes part in physics only once the round runs;
// its head sensors (HeroHeadL/R/Up) decide what kills it; it shows the death or the victory the
// level controller asks for, falling back to a substitute figure for the rain death and the win.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "actors/HeroAnimEnum.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class CapsuleCollider2D;
class Material;
class Rigidbody2D;
class SpriteRenderer;
class Texture;
}  // namespace engine

namespace game {

class Hero : public engine::Component {
public:
    // Below this world y the hero has fallen out of the scene.
    static constexpr float kFallLimit = -1.4f;

    // The parts are looked up as soon as the component is added, so the body is held still from
    // the first physics step on.
    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    void PlayAnimator(HeroAnimEnum anim);
    // Whoever ends the round names what reached the hero, before the game-over message: the
    // loss marker shows it. A killer gone by then (a bullet) is shown where it struck.
    void NoteKiller(engine::GameObject& killer);
    bool HasKiller() const { return m_hasKiller; }
    engine::GameObject* Killer() const { return m_killer.Get(); }
    glm::vec2 KilledAt() const { return m_killedAt; }
    // The black death's material: shader "Standard" over the texture "Prefabs/M/npc03".
    void CreateTexture();

    engine::Ref<engine::Animator> HeroAnimator;
    engine::Ref<engine::Rigidbody2D> HeroRigidbody2D;
    engine::Ref<engine::CapsuleCollider2D> Capsule2D;
    bool IsLive = true;
    engine::Ref<engine::SpriteRenderer> m_meshRenderer;
    engine::Ref<engine::GameObject> SubstituteHero;
    std::shared_ptr<const engine::Texture> texture;
    std::shared_ptr<engine::Material> mat;
    // The stand-ins that take the hero's place for the win and the rain death. A wardrobe hero
    // whose template "R" has "R_win" and "R_cry" beside it is shown in its own clothes there too.
    std::string winLook = "Prefabs/NPC/hero_10_2";
    std::string cryLook = "Prefabs/NPC/master_cry";

private:
    void Play(const char* state);
    bool m_hasKiller = false;
    engine::Ref<engine::GameObject> m_killer;
    glm::vec2 m_killedAt{0.0f};
    // The template at `path` in the hero's place; null (logged) when it cannot be built.
    engine::GameObject* MakeSubstitute(const std::string& path);
};

}  // namespace game
