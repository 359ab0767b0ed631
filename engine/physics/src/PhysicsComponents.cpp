/*
 * Teaches a component registry to build 2D colliders, rigidbodies and layer settings from JSON.
 * Each factory has the context check the field names, adds the component to the object, then
 * passes the values it reads to the component's setters. The four colliders go through one
 * template, which runs a small reader for the shape's own fields and then the reader for the
 * fields all colliders have. Their factories hold one material cache between them.
 */
#include "engine/physics/PhysicsComponents.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2DSettings.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateContext.h"

namespace engine {
namespace {

using nlohmann::json;

// Equal material values within one registry share one material object.
using MaterialCache = std::map<std::pair<float, float>, std::shared_ptr<PhysicsMaterial2D>>;

// The component's current value is the fallback for offset and trigger, so the defaults stay with
// the collider class and are not repeated here.
void ReadColliderFields(const TemplateContext& ctx, const json& f, Collider2D& c, MaterialCache& materials) {
    c.SetOffset(ctx.ReadVec2(f, "offset", c.GetOffset()));
    c.SetTrigger(ctx.ReadBool(f, "isTrigger", c.IsTrigger()));
    ctx.ReadObject(f, "material", [&](const json& m) {
        ctx.ExpectOnly(m, {"friction", "bounciness"});
        // A material that names one value takes the other from here, so leaving bounciness out and
        // writing its default value give the same cache key.
        const PhysicsMaterial2D defaults;
        const float friction = ctx.ReadFloat(m, "friction", defaults.friction);
        const float bounciness = ctx.ReadFloat(m, "bounciness", defaults.bounciness);
        // Indexing the map adds a null pointer for a new pair of values, so null means first use.
        // Keys compare as exact floats: 0.4 and 0.41 make two materials.
        auto& shared = materials[{friction, bounciness}];
        if (!shared) shared = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{friction, bounciness});
        c.SetSharedMaterial(shared);
    });
}

// A collider factory: its own fields, then those every collider has.
template <class C, class ReadOwn>
ComponentRegistry::Factory ColliderFactory(std::shared_ptr<MaterialCache> materials,
                                           std::initializer_list<std::string_view> known, ReadOwn readOwn) {
    // Copied into a vector because the array behind an initializer list is gone once the
    // registering expression ends, while the factory runs later. The views themselves are not deep
    // copies, so callers must pass string literals or other text that outlives the registry.
    std::vector<std::string_view> fields{"offset", "isTrigger", "material"};
    fields.insert(fields.end(), known.begin(), known.end());
    return [materials, fields, readOwn](GameObject& go, const json& f, TemplateContext& ctx) -> Component& {
        ctx.ExpectOnly(f, fields);
        auto& c = go.AddComponent<C>();
        readOwn(ctx, f, c);
        ReadColliderFields(ctx, f, c, *materials);
        return c;
    };
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    // Each factory captures a copy of this pointer, so the cache outlives this call and goes when
    // the last factory does. A second call makes a separate cache.
    auto materials = std::make_shared<MaterialCache>();

    registry.Register("BoxCollider2D",
                      ColliderFactory<BoxCollider2D>(
                          materials, {"size"}, [](TemplateContext& ctx, const json& f, BoxCollider2D& c) {
                              c.SetSize(ctx.ReadVec2(f, "size", c.GetSize()));
                          }));
    registry.Register("CircleCollider2D", ColliderFactory<CircleCollider2D>(
                                              materials, {"radius"},
                                              [](TemplateContext& ctx, const json& f, CircleCollider2D& c) {
                                                  c.SetRadius(ctx.ReadFloat(f, "radius", c.GetRadius()));
                                              }));
    registry.Register(
        "CapsuleCollider2D",
        ColliderFactory<CapsuleCollider2D>(
            materials, {"size", "direction"}, [](TemplateContext& ctx, const json& f, CapsuleCollider2D& c) {
                c.SetSize(ctx.ReadVec2(f, "size", c.GetSize()));
                // Unlike the size, the direction falls back to a fixed Vertical and not to the
                // component's current value.
                c.SetDirection(ctx.ReadChoice(f, "direction",
                                              {{"Vertical", CapsuleDirection2D::Vertical},
                                               {"Horizontal", CapsuleDirection2D::Horizontal}},
                                              CapsuleDirection2D::Vertical));
            }));
    registry.Register(
        "PolygonCollider2D",
        ColliderFactory<PolygonCollider2D>(materials, {"points", "minWidth"},
                                           [](TemplateContext& ctx, const json& f, PolygonCollider2D& c) {
                                               // ReadArray is given no fallback, so this test is
                                               // what leaves a polygon without the field with the
                                               // points it already has.
                                               if (ctx.Has(f, "points"))
                                                   c.SetPoints(ctx.ReadArray<glm::vec2>(f, "points"));
                                               c.SetMinWidth(ctx.ReadFloat(f, "minWidth", c.GetMinWidth()));
                                           }));
    registry.Register("Rigidbody2D", [](GameObject& go, const json& f, TemplateContext& ctx) -> Component& {
        ctx.ExpectOnly(f,
                       {"bodyType", "mass", "useAutoMass", "simulated", "drag", "angularDrag", "gravityScale",
                        "freezeRotation", "freezePositionX", "freezePositionY", "continuous", "velocity"});
        auto& rb = go.AddComponent<Rigidbody2D>();
        rb.SetBodyType(ctx.ReadChoice(
            f, "bodyType", {{"Dynamic", RigidbodyType2D::Dynamic}, {"Kinematic", RigidbodyType2D::Kinematic}},
            RigidbodyType2D::Dynamic));
        // Without the field SetMass is not called at all. The auto mass fallback is read after
        // this call, so whatever mode it leaves stands unless the JSON sets one.
        if (ctx.Has(f, "mass")) rb.SetMass(ctx.ReadPositive(f, "mass", 1.0f));
        rb.SetUseAutoMass(ctx.ReadBool(f, "useAutoMass", rb.GetUseAutoMass()));
        rb.SetSimulated(ctx.ReadBool(f, "simulated", rb.IsSimulated()));
        rb.SetDrag(ctx.ReadFloat(f, "drag", rb.GetDrag()));
        rb.SetAngularDrag(ctx.ReadFloat(f, "angularDrag", rb.GetAngularDrag()));
        rb.SetGravityScale(ctx.ReadFloat(f, "gravityScale", rb.GetGravityScale()));
        // The three flags are gathered first and set in one call: freezeRotation and
        // freezePositionX together give both bits, and no flags give None.
        RigidbodyConstraints2D cons = RigidbodyConstraints2D::None;
        if (ctx.ReadBool(f, "freezeRotation", false)) cons = cons | RigidbodyConstraints2D::FreezeRotation;
        if (ctx.ReadBool(f, "freezePositionX", false)) cons = cons | RigidbodyConstraints2D::FreezePositionX;
        if (ctx.ReadBool(f, "freezePositionY", false)) cons = cons | RigidbodyConstraints2D::FreezePositionY;
        rb.SetConstraints(cons);
        // Only true changes the mode; false or an absent field leaves the component's own.
        if (ctx.ReadBool(f, "continuous", false))
            rb.SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
        rb.SetVelocity(ctx.ReadVec2(f, "velocity", rb.GetVelocity()));
        return rb;
    });
    registry.Register(
        "Physics2DSettings", [](GameObject& go, const json& f, TemplateContext& ctx) -> Component& {
            ctx.ExpectOnly(f, {"ignoreLayerCollisions"});
            auto& settings = go.AddComponent<Physics2DSettings>();
            ctx.ReadEach(f, "ignoreLayerCollisions", [&](const json& pair, size_t) {
                const std::vector<int> layers = ctx.ConvertArray<int>(pair, "");
                // Checked before layers[0] and layers[1] are used, which relies on Fail not
                // returning.
                if (layers.size() != 2)
                    ctx.Fail("", "expected two layers [a, b], got " + TemplateContext::Describe(pair));
                // IgnoreLayerCollision tests the range too, but here the error goes through the
                // context. The 15 must stay equal to PhysicsWorld::kLayerCount - 1. With [[1, 2],
                // [3, 16]] the first pair is already applied when 16 fails.
                for (const int layer : layers)
                    if (layer < 0 || layer > 15)
                        ctx.Fail("", "a physics layer is 0-15, got " + std::to_string(layer));
                settings.IgnoreLayerCollision(layers[0], layers[1]);
            });
            return settings;
        });
}

}  // namespace engine
