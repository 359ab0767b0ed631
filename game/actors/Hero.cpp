/*
 * Runs the hero's part in a round and shows how it ends. Awake finds the parts and holds the body
 * still; Update releases it once the game state is GameIng and reports a fall; a touch by a
 * KillOnTouch object reports a death. Both reports go out as GameOverEvent and move the shared
 * state in Globals to GameOver, which keeps either from being sent again. PlayAnimator shows the
 * requested ending, on the hero itself or through a substitute object.
 */
#include "actors/Hero.h"

#include <glm/gtc/quaternion.hpp>

#include "actors/HeroCry.h"
#include "actors/PhysicsLayers.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Resources.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Instantiate.h"
#include "shell/AssetsManager.h"
#include "shell/Globals.h"
#include "shell/MsgMng.h"

namespace game {
namespace {

// Depth first: a child is tested, then its whole subtree, before the next sibling. The root itself
// is not tested, and null means no match.
engine::Transform* FindByName(engine::Transform& root, std::string_view name) {
    for (engine::Transform* child : root.GetChildren()) {
        if (child->GetGameObject().GetName() == name) return child;
        if (engine::Transform* found = FindByName(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void Hero::Awake() {
    engine::GameObject& self = GetGameObject();
    HeroAnimator = self.GetComponent<engine::Animator>();
    HeroRigidbody2D = self.GetComponent<engine::Rigidbody2D>();
    Capsule2D = self.GetComponent<engine::CapsuleCollider2D>();
    if (engine::Rigidbody2D* body = HeroRigidbody2D.Get()) body->SetSimulated(false);
    engine::Transform* mesh = FindByName(GetTransform(), "NPC01_1");
    if (!mesh) mesh = FindByName(GetTransform(), "ios npc01");
    if (mesh) m_meshRenderer = mesh->GetGameObject().GetComponent<engine::SpriteRenderer>();
}

void Hero::Update() {
    Globals& globals = Globals::Instance();
    if (globals.CurGameType != Globals::GameType::GameIng) return;
    // The state is polled here, so nobody has to tell the hero that the round has begun.
    if (engine::Rigidbody2D* body = HeroRigidbody2D.Get())
        if (!body->IsSimulated()) body->SetSimulated(true);
    if (globals.CurGameType == Globals::GameType::GameIng && IsLive &&
        GetTransform().GetPosition().y < kFallLimit) {
        MsgMng::Dispatch(MsgTypeEnum::GameOverEvent, MakeMsgArgs(HeroAnimEnum::Die, int32_t{0}));
        globals.CurGameType = Globals::GameType::GameOver;
    }
}

void Hero::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || collision.gameObject->GetLayer() != PhysicsLayers::KillOnTouch) return;
    // Played on each such touch, even after the round is over; the check below limits only the
    // killer and the message to the first.
    PlayAnimator(HeroAnimEnum::Die);
    Globals& globals = Globals::Instance();
    if (globals.CurGameType == Globals::GameType::GameOver) return;
    globals.CurGameType = Globals::GameType::GameOver;
    // Noted before the dispatch so that whoever handles the message can already read the killer.
    NoteKiller(*collision.gameObject);
    MsgMng::Dispatch(MsgTypeEnum::GameOverEvent, MakeMsgArgs(HeroAnimEnum::DieL, int32_t{0}));
}

void Hero::NoteKiller(engine::GameObject& killer) {
    if (m_hasKiller) return;  // the first to reach him ended the round
    m_hasKiller = true;
    m_killer = &killer;
    m_killedAt = glm::vec2(killer.GetTransform().GetPosition());
}

void Hero::Play(const char* state) {
    if (engine::Animator* animator = HeroAnimator.Get()) animator->Play(state);
}

// The manager, the template and the instance are tried in turn; a failure at any of them leaves
// obj null and is logged in one place.
engine::GameObject* Hero::MakeSubstitute(const std::string& path) {
    AssetsManager* assets = Globals::Instance().assetsManager();
    auto tmpl = assets ? assets->GetAsset<engine::Template>(path, true) : nullptr;
    engine::GameObject* obj = tmpl ? engine::Instantiate(GetEngine(), *tmpl) : nullptr;
    if (!obj) engine::Log::ErrorF("Hero: {} cannot be built", path);
    return obj;
}

void Hero::PlayAnimator(HeroAnimEnum anim) {
    switch (anim) {
        case HeroAnimEnum::Stand:
            Play("Stand");
            break;
        case HeroAnimEnum::Die:
            // The chosen side runs through its own case first; the turn after the switch is then
            // set a second time to the same angles, with no further effect.
            PlayAnimator(GetEngine().GetRandom().Range(0, 2) == 0 ? HeroAnimEnum::DieL : HeroAnimEnum::DieR);
            break;
        case HeroAnimEnum::DieL:
            Play("Die(Left)");
            break;
        case HeroAnimEnum::DieR: {
            Play("Die(Right)");
            glm::vec3 scale = GetTransform().GetLocalScale();
            scale.x = -1.0f;
            GetTransform().SetLocalScale(scale);
            break;
        }
        case HeroAnimEnum::DieBlack:
            // CreateTexture assigns mat, so it must come before SetMaterial.
            CreateTexture();
            if (engine::SpriteRenderer* body = m_meshRenderer.Get()) body->SetMaterial(mat);
            Play("DieBlack");
            break;
        case HeroAnimEnum::DieYu: {
            engine::Log::Info("雨落转向0");
            engine::GameObject* cry = MakeSubstitute(cryLook);
            if (cry) {
                SubstituteHero = cry;
                cry->GetTransform().SetPosition(GetTransform().GetPosition());
                cry->GetTransform().SetEulerAngles({0.0f, 0.0f, 0.0f});
                if (auto* animator = cry->GetComponent<engine::Animator>()) animator->Play("cry");
                if (auto* tears = cry->GetComponent<HeroCry>()) tears->PlayLuoLei();
            }
            GetGameObject().SetActive(false);
            // Leaves before the turn below, unlike the win.
            return;
        }
        case HeroAnimEnum::Win: {
            engine::GameObject* win = MakeSubstitute(winLook);
            if (win) {
                SubstituteHero = win;
                win->GetTransform().SetPosition(GetTransform().GetPosition());
                // Taken before the turn after the switch, so the substitute gets the rotation the
                // hero had at the moment of winning.
                win->GetTransform().SetRotation(GetTransform().GetRotation());
                if (auto* animator = win->GetComponent<engine::Animator>()) animator->Play("Win");
            }
            GetGameObject().SetActive(false);
            break;
        }
    }
    // These are absolute angles: any tilt the body picked up is dropped with the turn.
    GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
}

void Hero::CreateTexture() {
    const auto* resources = GetEngine().GetSystem<engine::Resources>();
    texture = resources ? resources->Load<engine::Texture>("Prefabs/M/npc03") : nullptr;
    if (!texture)
        engine::Log::Error("Hero: the texture Prefabs/M/npc03 is missing; the black death is drawn flat");
    // Built anew on each call; a missing texture is passed on as null after the log entry.
    mat = std::make_shared<engine::Material>(std::string(engine::Material::kStandardShader));
    mat->SetMainTexture(texture);
}

}  // namespace game
