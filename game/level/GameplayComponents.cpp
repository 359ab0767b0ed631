#include "level/GameplayComponents.h"

#include <memory>

#include "actors/DrawLine.h"
#include "actors/HeroCry.h"
#include "actors/HeroHeadL.h"
#include "actors/HeroHeadR.h"
#include "actors/HeroHeadUp.h"
#include "actors/monsters/SpringChildMonster.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateContext.h"
#include "level/GameModeBase.h"

namespace game {
namespace {

using Json = nlohmann::json;

template <class T>
void Register(engine::ComponentRegistry& registry, const char* name) {
    registry.Register(name,
                      [](engine::GameObject& target, const Json& fields,
                         engine::TemplateContext& ctx) -> engine::Component& {
                          ctx.ExpectOnly(fields, {});
                          return target.AddComponent<T>();
                      });
}

// Sets the field once the object at the path exists; the component may be gone by then.
template <class C, class F>
void ReadObject(engine::TemplateContext& ctx, const Json& fields, const char* field, C& component, F assign) {
    engine::Ref<C> self(&component);
    ctx.ReadReference(fields, field, [self, assign](engine::GameObject* go) {
        if (C* c = self.Get()) assign(*c, go);
    });
}

engine::Component& MakeHeroCry(engine::GameObject& target, const Json& fields, engine::TemplateContext& ctx) {
    ctx.ExpectOnly(fields, {"LeyeObj", "ReyeObj", "TopObj"});
    HeroCry& cry = target.AddComponent<HeroCry>();
    ReadObject(ctx, fields, "LeyeObj", cry, [](HeroCry& c, engine::GameObject* go) { c.LeyeObj = go; });
    ReadObject(ctx, fields, "ReyeObj", cry, [](HeroCry& c, engine::GameObject* go) { c.ReyeObj = go; });
    ReadObject(ctx, fields, "TopObj", cry, [](HeroCry& c, engine::GameObject* go) { c.TopObj = go; });
    return cry;
}

std::shared_ptr<engine::Material> ReadLineMaterial(engine::TemplateContext& ctx, const Json& fields) {
    if (!ctx.Has(fields, "material")) return nullptr;
    const Json& m = fields.at("material");
    if (!m.is_object()) ctx.Fail("material", "must be an object with \"shader\" and \"color\"");
    for (const auto& [key, value] : m.items())
        if (key != "shader" && key != "color") ctx.Fail("material." + key, "is not a material field");
    auto material = std::make_shared<engine::Material>(
        ctx.ReadString(m, "shader", std::string(engine::Material::kDefaultShader)));
    if (m.contains("color")) {
        const glm::vec4 c = ctx.ReadColor(m, "color", glm::vec4(1.0f));
        material->SetColor({c.r, c.g, c.b, c.a});
    }
    return material;
}

std::shared_ptr<engine::PhysicsMaterial2D> ReadLinePhysics(engine::TemplateContext& ctx, const Json& fields) {
    auto material = std::make_shared<engine::PhysicsMaterial2D>();
    if (!ctx.Has(fields, "material2D")) return material;
    const Json& m = fields.at("material2D");
    if (!m.is_object()) ctx.Fail("material2D", "must be an object with \"friction\" and \"bounciness\"");
    for (const auto& [key, value] : m.items())
        if (key != "friction" && key != "bounciness")
            ctx.Fail("material2D." + key, "is not a physics material field");
    material->friction = ctx.ReadFloat(m, "friction", material->friction);
    material->bounciness = ctx.ReadFloat(m, "bounciness", material->bounciness);
    if (material->friction < 0.0f) ctx.Fail("material2D.friction", "must not be negative");
    if (material->bounciness < 0.0f || material->bounciness > 1.0f)
        ctx.Fail("material2D.bounciness", "must be between 0 and 1");
    return material;
}

engine::Component& MakeDrawLine(engine::GameObject& target, const Json& fields,
                                engine::TemplateContext& ctx) {
    ctx.ExpectOnly(fields, {"lineWidth", "material", "material2D", "LineFather"});
    const float width = ctx.ReadFloat(fields, "lineWidth", 0.05f);
    if (width <= 0.0f) ctx.Fail("lineWidth", "must be positive");
    auto material = ReadLineMaterial(ctx, fields);
    auto physics = ReadLinePhysics(ctx, fields);
    DrawLine& draw = target.AddComponent<DrawLine>();
    draw.lineWidth = width;
    draw.material = std::move(material);
    draw.material2D = std::move(physics);
    ReadObject(ctx, fields, "LineFather", draw,
               [](DrawLine& d, engine::GameObject* go) { d.LineFather = go; });
    return draw;
}

engine::Component& MakeGameModeBase(engine::GameObject& target, const Json& fields,
                                    engine::TemplateContext& ctx) {
    ctx.ExpectOnly(fields, {"TerrainFaObj", "bgSprite", "HelpPre", "m_drawLine"});
    GameModeBase& mode = target.AddComponent<GameModeBase>();
    ReadObject(ctx, fields, "TerrainFaObj", mode,
               [](GameModeBase& m, engine::GameObject* go) { m.TerrainFaObj = go; });
    ReadObject(ctx, fields, "HelpPre", mode, [](GameModeBase& m, engine::GameObject* go) { m.HelpPre = go; });
    ctx.ReadComponentReference<engine::SpriteRenderer>(
        fields, "bgSprite", [self = engine::Ref<GameModeBase>(&mode)](engine::SpriteRenderer* r) {
            if (GameModeBase* m = self.Get()) m->bgSprite = r;
        });
    ctx.ReadComponentReference<DrawLine>(fields, "m_drawLine",
                                         [self = engine::Ref<GameModeBase>(&mode)](DrawLine* d) {
                                             if (GameModeBase* m = self.Get()) m->m_drawLine = d;
                                         });
    return mode;
}

}  // namespace

void RegisterGameplayComponents(engine::ComponentRegistry& registry) {
    Register<HeroHeadL>(registry, "HeroHeadL");
    Register<HeroHeadR>(registry, "HeroHeadR");
    Register<HeroHeadUp>(registry, "HeroHeadUp");
    Register<SpringChildMonster>(registry, "SpringChildMonster");
    registry.Register("HeroCry", MakeHeroCry);
    registry.Register("DrawLine", MakeDrawLine);
    registry.Register("GameModeBase", MakeGameModeBase);
}

}  // namespace game
