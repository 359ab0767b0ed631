#include "engine/physics/PhysicsComponents.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {

using nlohmann::json;

// Reads one component's fields and names the component and field in every complaint.
class FieldReader {
public:
    FieldReader(std::string_view type, const json& fields) : m_type(type), m_fields(fields) {
        if (!fields.is_null() && !fields.is_object()) Fail("", "must be an object");
    }

    void Expect(std::initializer_list<std::string_view> known) const {
        if (!m_fields.is_object()) return;
        for (const auto& [key, value] : m_fields.items()) {
            if (key == "type") continue;  // the component's own name, as templates write it
            bool found = false;
            for (std::string_view k : known) found = found || k == key;
            if (!found) Fail(key, "is not a field of this component");
        }
    }
    const json* Find(std::string_view name) const {
        if (!m_fields.is_object()) return nullptr;
        auto it = m_fields.find(name);
        return it == m_fields.end() ? nullptr : &*it;
    }
    bool Bool(std::string_view name, bool fallback) const {
        const json* v = Find(name);
        if (!v) return fallback;
        if (!v->is_boolean()) Fail(name, "must be true or false");
        return v->get<bool>();
    }
    float Number(std::string_view name, float fallback) const {
        const json* v = Find(name);
        if (!v) return fallback;
        if (!v->is_number()) Fail(name, "must be a number");
        return v->get<float>();
    }
    glm::vec2 Vec2(const json& v, std::string_view name) const {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            Fail(name, "must be a pair of numbers [x, y]");
        return {v[0].get<float>(), v[1].get<float>()};
    }
    glm::vec2 Vec2(std::string_view name, glm::vec2 fallback) const {
        const json* v = Find(name);
        return v ? Vec2(*v, name) : fallback;
    }
    std::string Choice(std::string_view name, std::initializer_list<std::string_view> options,
                       std::string fallback) const {
        const json* v = Find(name);
        if (!v) return fallback;
        if (v->is_string())
            for (std::string_view o : options)
                if (v->get<std::string>() == o) return std::string(o);
        std::string list;
        for (std::string_view o : options) list += fmt::format("{}\"{}\"", list.empty() ? "" : " or ", o);
        Fail(name, "must be " + list);
    }
    [[noreturn]] void Fail(std::string_view field, std::string_view what) const {
        if (field.empty()) throw std::runtime_error(fmt::format("{}: fields {}", m_type, what));
        throw std::runtime_error(fmt::format("{}: field \"{}\" {}", m_type, field, what));
    }

private:
    std::string_view m_type;
    const json& m_fields;
};

// Equal material values within one registry share one material object.
using MaterialCache = std::map<std::pair<float, float>, std::shared_ptr<PhysicsMaterial2D>>;

void ReadColliderFields(const FieldReader& r, Collider2D& c, MaterialCache& materials) {
    c.SetOffset(r.Vec2("offset", c.GetOffset()));
    c.SetTrigger(r.Bool("isTrigger", c.IsTrigger()));
    if (const json* m = r.Find("material")) {
        if (!m->is_object()) r.Fail("material", "must be an object with \"friction\" and \"bounciness\"");
        FieldReader mr("material", *m);
        mr.Expect({"friction", "bounciness"});
        const PhysicsMaterial2D defaults;
        const float friction = mr.Number("friction", defaults.friction);
        const float bounciness = mr.Number("bounciness", defaults.bounciness);
        auto& shared = materials[{friction, bounciness}];
        if (!shared) shared = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{friction, bounciness});
        c.SetSharedMaterial(shared);
    }
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    auto materials = std::make_shared<MaterialCache>();

    registry.Register("BoxCollider2D", [materials](GameObject& go, const json& fields, TemplateContext&) -> Component& {
        FieldReader r("BoxCollider2D", fields);
        r.Expect({"offset", "isTrigger", "material", "size"});
        auto& c = go.AddComponent<BoxCollider2D>();
        c.SetSize(r.Vec2("size", c.GetSize()));
        ReadColliderFields(r, c, *materials);
        return c;
    });
    registry.Register("CircleCollider2D", [materials](GameObject& go, const json& fields, TemplateContext&) -> Component& {
        FieldReader r("CircleCollider2D", fields);
        r.Expect({"offset", "isTrigger", "material", "radius"});
        auto& c = go.AddComponent<CircleCollider2D>();
        c.SetRadius(r.Number("radius", c.GetRadius()));
        ReadColliderFields(r, c, *materials);
        return c;
    });
    registry.Register("CapsuleCollider2D", [materials](GameObject& go, const json& fields, TemplateContext&) -> Component& {
        FieldReader r("CapsuleCollider2D", fields);
        r.Expect({"offset", "isTrigger", "material", "size", "direction"});
        auto& c = go.AddComponent<CapsuleCollider2D>();
        c.SetSize(r.Vec2("size", c.GetSize()));
        c.SetDirection(r.Choice("direction", {"Vertical", "Horizontal"}, "Vertical") == "Vertical"
                           ? CapsuleDirection2D::Vertical
                           : CapsuleDirection2D::Horizontal);
        ReadColliderFields(r, c, *materials);
        return c;
    });
    registry.Register("PolygonCollider2D", [materials](GameObject& go, const json& fields, TemplateContext&) -> Component& {
        FieldReader r("PolygonCollider2D", fields);
        r.Expect({"offset", "isTrigger", "material", "points", "minWidth"});
        auto& c = go.AddComponent<PolygonCollider2D>();
        if (const json* pts = r.Find("points")) {
            if (!pts->is_array()) r.Fail("points", "must be a list of [x, y] pairs");
            std::vector<glm::vec2> points;
            for (const json& p : *pts) points.push_back(r.Vec2(p, "points"));
            c.SetPoints(points);
        }
        c.SetMinWidth(r.Number("minWidth", c.GetMinWidth()));
        ReadColliderFields(r, c, *materials);
        return c;
    });
    registry.Register("Rigidbody2D", [](GameObject& go, const json& fields, TemplateContext&) -> Component& {
        FieldReader r("Rigidbody2D", fields);
        r.Expect({"bodyType", "mass", "useAutoMass", "simulated", "drag", "angularDrag", "gravityScale",
                  "freezeRotation", "freezePositionX", "freezePositionY", "continuous", "velocity"});
        auto& rb = go.AddComponent<Rigidbody2D>();
        rb.SetBodyType(r.Choice("bodyType", {"Dynamic", "Kinematic"}, "Dynamic") == "Dynamic"
                           ? RigidbodyType2D::Dynamic
                           : RigidbodyType2D::Kinematic);
        if (r.Find("mass")) {
            const float mass = r.Number("mass", 1.0f);
            if (!(mass > 0.0f)) r.Fail("mass", "must be above 0");
            rb.SetMass(mass);
        }
        rb.SetUseAutoMass(r.Bool("useAutoMass", rb.GetUseAutoMass()));
        rb.SetSimulated(r.Bool("simulated", rb.IsSimulated()));
        rb.SetDrag(r.Number("drag", rb.GetDrag()));
        rb.SetAngularDrag(r.Number("angularDrag", rb.GetAngularDrag()));
        rb.SetGravityScale(r.Number("gravityScale", rb.GetGravityScale()));
        RigidbodyConstraints2D cons = RigidbodyConstraints2D::None;
        if (r.Bool("freezeRotation", false)) cons = cons | RigidbodyConstraints2D::FreezeRotation;
        if (r.Bool("freezePositionX", false)) cons = cons | RigidbodyConstraints2D::FreezePositionX;
        if (r.Bool("freezePositionY", false)) cons = cons | RigidbodyConstraints2D::FreezePositionY;
        rb.SetConstraints(cons);
        if (r.Bool("continuous", false)) rb.SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
        rb.SetVelocity(r.Vec2("velocity", rb.GetVelocity()));
        return rb;
    });
}

}  // namespace engine
