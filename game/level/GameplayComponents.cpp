/*
 * Turns component entries in JSON templates into live components on a game object.
 * RegisterGameplayComponents hands the registry one factory per component name, and a factory
 * receives the target object, the entry's fields and a template context. It declares the field
 * names it accepts, adds the component, fills in plain values directly and returns the component.
 * References to other objects or components go through callbacks that may run after the factory
 * has returned, so a new component must not count on them being set yet.
 */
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

// Factory for components that take no settings: the accepted field list is empty, and T alone
// decides what is added. A component that gains a template field needs its own Make function
// instead.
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
    // The callback holds a Ref and a copy of the assigner, not the C& parameter, because it can
    // outlive this call.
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

// Returns null when the entry's material block is not visited, so the caller must accept a line
// without a material.
std::shared_ptr<engine::Material> ReadLineMaterial(engine::TemplateContext& ctx, const Json& fields) {
    std::shared_ptr<engine::Material> material;
    // The callback writes to a local by reference, which works because the block is read before
    // this function returns.
    ctx.ReadObject(fields, "material", [&](const Json& m) {
        ctx.ExpectOnly(m, {"shader", "color"});
        material = std::make_shared<engine::Material>(
            std::string(engine::ReadShaderName(ctx, m, engine::Material::kDefaultShader)));
        // Without a color the material keeps the one it was constructed with; the white passed
        // below is just the reader's fallback.
        if (ctx.Has(m, "color")) {
            const glm::vec4 c = ctx.ReadColor(m, "color", glm::vec4(1.0f));
            material->SetColor({c.r, c.g, c.b, c.a});
        }
    });
    return material;
}

// Unlike ReadLineMaterial, this never returns null: the material exists before the block is read,
// and its own starting values serve as fallbacks. A block with just a bounciness of 0.3 therefore
// leaves friction at its default.
std::shared_ptr<engine::PhysicsMaterial2D> ReadLinePhysics(engine::TemplateContext& ctx, const Json& fields) {
    auto material = std::make_shared<engine::PhysicsMaterial2D>();
    ctx.ReadObject(fields, "material2D", [&](const Json& m) {
        ctx.ExpectOnly(m, {"friction", "bounciness"});
        material->friction = ctx.ReadAtLeast(m, "friction", material->friction, 0.0f);
        material->bounciness = ctx.ReadWithin(m, "bounciness", material->bounciness, 0.0f, 1.0f);
    });
    return material;
}

engine::Component& MakeDrawLine(engine::GameObject& target, const Json& fields,
                                engine::TemplateContext& ctx) {
    ctx.ExpectOnly(fields, {"lineWidth", "material", "material2D", "LineFather"});
    const float width = ctx.ReadPositive(fields, "lineWidth", 0.05f);
    auto material = ReadLineMaterial(ctx, fields);
    auto physics = ReadLinePhysics(ctx, fields);
    // Plain values are read before the component is added, but LineFather has to wait, since its
    // callback needs a component to point at.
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
    // These two fields refer to a component rather than a game object, so they bypass the
    // ReadObject helper and repeat its liveness check themselves.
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

// The strings are the lookup keys for templates, independent of the C++ class names: renaming a
// class is harmless, while changing a string breaks templates that use it.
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
