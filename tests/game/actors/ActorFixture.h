#pragma once
// Actors on the test field without a level controller: the state is set by hand.

#include "actors/DrawLine.h"
#include "actors/Hero.h"
#include "actors/monsters/Monster.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/TemplateLibrary.h"
#include "shell/EffectManager.h"
#include "support/PlayFixture.h"

namespace game::test {

class ActorFixture : public PlayFixture {
protected:
    engine::GameObject* Spawn(const std::string& path, glm::vec3 at = glm::vec3(0.0f)) {
        auto tmpl = m_engine->GetSystem<engine::TemplateLibrary>()->Get(path);
        EXPECT_TRUE(tmpl) << path;
        if (!tmpl) return nullptr;
        engine::GameObject* obj = engine::Instantiate(*m_engine, *tmpl);
        if (obj) obj->GetTransform().SetPosition(at);
        return obj;
    }
    // The hero as the level set-up makes it.
    Hero& SpawnHero(glm::vec3 at = {0.0f, -0.6f, 0.0f}) {
        engine::GameObject* obj = Spawn("Prefabs/T/hero", at);
        Hero& hero = obj->AddComponent<Hero>();
        G().CurHero = &hero;
        return hero;
    }
    // A character of the role, with its record set before it wakes.
    template <class T = Monster>
    T& SpawnMonster(int roleId, glm::vec3 at = glm::vec3(0.0f)) {
        const RoleConfig* role = Role(roleId);
        engine::GameObject* obj = Spawn(*role->Resource(), at);
        engine::Engine::ConstructionBatch batch(*m_engine);
        T& monster = obj->AddComponent<T>();
        monster.roleConfig = role;
        return monster;
    }
    // A static box on a layer.
    engine::GameObject& Box(const std::string& name, int layer, glm::vec2 at, glm::vec2 size) {
        engine::GameObject& obj = m_engine->CreateGameObject(name);
        obj.SetLayer(layer);
        obj.GetTransform().SetPosition({at, 0.0f});
        obj.AddComponent<engine::BoxCollider2D>().SetSize(size);
        return obj;
    }
    // Live effects placed from a template path, with their positions.
    std::vector<glm::vec3> EffectsAt(const std::string& path) const {
        std::vector<glm::vec3> out;
        if (const auto* pool = G().EffectMng()->GetPool(path))
            for (const auto& effect : *pool)
                if (effect->GetActive()) out.push_back(effect->EffectObj()->GetTransform().GetPosition());
        return out;
    }
};

}  // namespace game::test
