#include "engine/render/RenderComponents.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Resources.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

using nlohmann::json;

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& why) {
    throw std::runtime_error("field '" + what + "': " + why);
}

float Num(const json& j, const std::string& what) {
    if (!j.is_number()) Fail(what, "expected a number, got " + j.dump());
    return j.get<float>();
}

bool Bool(const json& j, const std::string& what) {
    if (!j.is_boolean()) Fail(what, "expected true or false, got " + j.dump());
    return j.get<bool>();
}

std::string Str(const json& j, const std::string& what) {
    if (!j.is_string()) Fail(what, "expected a string, got " + j.dump());
    return j.get<std::string>();
}

glm::vec2 Vec2(const json& j, const std::string& what) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        Fail(what, "expected [x, y], got " + j.dump());
    return {j[0].get<float>(), j[1].get<float>()};
}

glm::vec3 Vec3(const json& j, const std::string& what) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3))
        Fail(what, "expected [x, y] or [x, y, z], got " + j.dump());
    for (const json& v : j)
        if (!v.is_number()) Fail(what, "expected numbers, got " + j.dump());
    return {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
}

// A number (min = max) or [min, max].
void Range(const json& j, const std::string& what, float& lo, float& hi) {
    if (j.is_number()) {
        lo = hi = j.get<float>();
        return;
    }
    const glm::vec2 v = Vec2(j, what);
    lo = v.x;
    hi = v.y;
}

template <class F>
void IfHas(const json& fields, const char* key, F&& read) {
    if (auto it = fields.find(key); it != fields.end()) read(*it, std::string(key));
}

std::shared_ptr<const Texture> LoadTexture(GameObject& target, const std::string& path,
                                           const std::string& what) {
    auto* resources = target.GetEngine().GetSystem<Resources>();
    if (!resources) Fail(what, "no resources to load '" + path + "' from");
    if (!resources->HasLoader<Texture>()) Texture::RegisterLoader(*resources);
    std::shared_ptr<const Texture> texture = resources->Load<Texture>(path);
    if (!texture) Fail(what, "no texture resource '" + path + "'");
    return texture;
}

std::shared_ptr<Material> ReadMaterial(GameObject& target, const json& j, const std::string& what) {
    if (!j.is_object()) Fail(what, "expected an object");
    auto m = std::make_shared<Material>();
    IfHas(j, "shader", [&](const json& v, const std::string& k) { m->SetShader(Str(v, what + "." + k)); });
    IfHas(j, "color", [&](const json& v, const std::string& k) {
        m->SetColor(ColorFromJson(v, (what + "." + k).c_str()));
    });
    IfHas(j, "mainTexture", [&](const json& v, const std::string& k) {
        m->SetMainTexture(LoadTexture(target, Str(v, what + "." + k), what + "." + k));
    });
    return m;
}

Shape ReadShape(const json& j, const std::string& what) {
    if (!j.is_object()) Fail(what, "expected an object");
    Shape s;
    const std::string type = j.contains("type") ? Str(j["type"], what + ".type") : "polygon";
    if (type == "polygon") {
        s.kind = ShapeKind::Polygon;
        if (!j.contains("points") || !j["points"].is_array() || j["points"].size() < 3)
            Fail(what + ".points", "a polygon needs at least three [x, y] points");
        for (size_t i = 0; i < j["points"].size(); ++i)
            s.points.push_back(Vec2(j["points"][i], what + ".points[" + std::to_string(i) + "]"));
    } else if (type == "circle") {
        s.kind = ShapeKind::Circle;
    } else if (type == "roundedBox") {
        s.kind = ShapeKind::RoundedBox;
    } else {
        Fail(what + ".type", "unknown shape '" + type + "' (polygon, circle, roundedBox)");
    }
    IfHas(j, "radius", [&](const json& v, const std::string& k) { s.radius = Num(v, what + "." + k); });
    IfHas(j, "size", [&](const json& v, const std::string& k) { s.size = Vec2(v, what + "." + k); });
    IfHas(j, "cornerRadius",
          [&](const json& v, const std::string& k) { s.cornerRadius = Num(v, what + "." + k); });
    IfHas(j, "fill",
          [&](const json& v, const std::string& k) { s.fill = ColorFromJson(v, (what + "." + k).c_str()); });
    IfHas(j, "outline", [&](const json& v, const std::string& k) {
        s.outline = ColorFromJson(v, (what + "." + k).c_str());
    });
    IfHas(j, "outlineWidth",
          [&](const json& v, const std::string& k) { s.outlineWidth = Num(v, what + "." + k); });
    IfHas(j, "offset", [&](const json& v, const std::string& k) { s.offset = Vec2(v, what + "." + k); });
    IfHas(j, "rotation", [&](const json& v, const std::string& k) { s.rotation = Num(v, what + "." + k); });
    return s;
}

void ReadSortingOrder(Drawable& d, const json& f) {
    IfHas(f, "sortingOrder", [&](const json& v, const std::string& k) {
        if (!v.is_number_integer()) Fail(k, "expected an integer");
        d.SetSortingOrder(v.get<int>());
    });
}

Component& MakeCamera(GameObject& target, const json& f) {
    auto& c = target.AddComponent<Camera>();
    IfHas(f, "orthographicSize", [&](const json& v, const std::string& k) {
        const float size = Num(v, k);
        if (size <= 0.0f) Fail(k, "must be positive");
        c.SetOrthographicSize(size);
    });
    IfHas(f, "background", [&](const json& v, const std::string& k) {
        const Color col = ColorFromJson(v, k.c_str());
        c.SetBackgroundColor({col.r, col.g, col.b, col.a});
    });
    IfHas(f, "depth", [&](const json& v, const std::string& k) { c.SetDepth(static_cast<int>(Num(v, k))); });
    return c;
}

Component& MakeSprite(GameObject& target, const json& f) {
    auto& r = target.AddComponent<SpriteRenderer>();
    ReadSortingOrder(r, f);
    IfHas(f, "color", [&](const json& v, const std::string& k) { r.SetColor(ColorFromJson(v, k.c_str())); });
    IfHas(f, "flipX", [&](const json& v, const std::string& k) { r.SetFlipX(Bool(v, k)); });
    IfHas(f, "material",
          [&](const json& v, const std::string& k) { r.SetMaterial(ReadMaterial(target, v, k)); });
    IfHas(f, "sprite", [&](const json& v, const std::string& k) {
        glm::vec2 size{1.0f, 1.0f};
        IfHas(f, "spriteSize", [&](const json& sv, const std::string& sk) { size = Vec2(sv, sk); });
        r.SetSprite(LoadTexture(target, Str(v, k), k), size);
    });
    IfHas(f, "shapes", [&](const json& v, const std::string& k) {
        if (!v.is_array()) Fail(k, "expected an array of shapes");
        std::vector<Shape> shapes;
        for (size_t i = 0; i < v.size(); ++i)
            shapes.push_back(ReadShape(v[i], k + "[" + std::to_string(i) + "]"));
        r.SetShapes(std::move(shapes));
    });
    return r;
}

Component& MakeLine(GameObject& target, const json& f) {
    auto& l = target.AddComponent<LineRenderer>();
    ReadSortingOrder(l, f);
    IfHas(f, "positions", [&](const json& v, const std::string& k) {
        if (!v.is_array()) Fail(k, "expected an array of points");
        std::vector<glm::vec3> pts;
        for (size_t i = 0; i < v.size(); ++i) pts.push_back(Vec3(v[i], k + "[" + std::to_string(i) + "]"));
        l.SetPositions(pts);
    });
    IfHas(f, "useWorldSpace", [&](const json& v, const std::string& k) { l.SetUseWorldSpace(Bool(v, k)); });
    IfHas(f, "width", [&](const json& v, const std::string& k) { l.SetWidth(Num(v, k)); });
    IfHas(f, "startWidth", [&](const json& v, const std::string& k) { l.SetStartWidth(Num(v, k)); });
    IfHas(f, "endWidth", [&](const json& v, const std::string& k) { l.SetEndWidth(Num(v, k)); });
    IfHas(f, "color", [&](const json& v, const std::string& k) { l.SetColor(ColorFromJson(v, k.c_str())); });
    IfHas(f, "loop", [&](const json& v, const std::string& k) { l.SetLoop(Bool(v, k)); });
    IfHas(f, "material",
          [&](const json& v, const std::string& k) { l.SetMaterial(ReadMaterial(target, v, k)); });
    return l;
}

Component& MakeParticles(GameObject& target, const json& f) {
    auto& p = target.AddComponent<ParticleSystem>();
    ReadSortingOrder(p, f);
    ParticleSettings& s = p.Settings();
    auto integer = [](const json& v, const std::string& k) {
        if (!v.is_number_integer() || v.get<int>() < 0) Fail(k, "expected a whole number, 0 or more");
        return v.get<int>();
    };
    IfHas(f, "burstCount", [&](const json& v, const std::string& k) { s.burstCount = integer(v, k); });
    IfHas(f, "maxParticles", [&](const json& v, const std::string& k) { s.maxParticles = integer(v, k); });
    IfHas(f, "rate", [&](const json& v, const std::string& k) { s.rate = Num(v, k); });
    IfHas(f, "duration", [&](const json& v, const std::string& k) { s.duration = Num(v, k); });
    IfHas(f, "loop", [&](const json& v, const std::string& k) { s.loop = Bool(v, k); });
    IfHas(f, "playOnAwake", [&](const json& v, const std::string& k) { s.playOnAwake = Bool(v, k); });
    IfHas(f, "lifetime",
          [&](const json& v, const std::string& k) { Range(v, k, s.lifetimeMin, s.lifetimeMax); });
    IfHas(f, "speed", [&](const json& v, const std::string& k) { Range(v, k, s.speedMin, s.speedMax); });
    IfHas(f, "size", [&](const json& v, const std::string& k) { Range(v, k, s.sizeMin, s.sizeMax); });
    IfHas(f, "gravity", [&](const json& v, const std::string& k) { s.gravity = Num(v, k); });
    IfHas(f, "drag", [&](const json& v, const std::string& k) { s.drag = Num(v, k); });
    IfHas(f, "endSizeFactor", [&](const json& v, const std::string& k) { s.endSizeFactor = Num(v, k); });
    IfHas(f, "endAlpha", [&](const json& v, const std::string& k) { s.endAlpha = Num(v, k); });
    IfHas(f, "colors", [&](const json& v, const std::string& k) {
        if (!v.is_array() || v.empty()) Fail(k, "expected a non-empty array of colours");
        s.colors.clear();
        for (size_t i = 0; i < v.size(); ++i)
            s.colors.push_back(ColorFromJson(v[i], (k + "[" + std::to_string(i) + "]").c_str()));
    });
    IfHas(f, "shape", [&](const json& v, const std::string& k) {
        const std::string name = Str(v, k);
        if (name == "point")
            s.shape = EmitShape::Point;
        else if (name == "circle")
            s.shape = EmitShape::Circle;
        else if (name == "cone")
            s.shape = EmitShape::Cone;
        else if (name == "box")
            s.shape = EmitShape::Box;
        else
            Fail(k, "unknown emission shape '" + name + "' (point, circle, cone, box)");
    });
    IfHas(f, "shapeRadius", [&](const json& v, const std::string& k) { s.shapeRadius = Num(v, k); });
    IfHas(f, "boxSize", [&](const json& v, const std::string& k) { s.boxSize = Vec2(v, k); });
    IfHas(f, "direction", [&](const json& v, const std::string& k) { s.direction = Num(v, k); });
    IfHas(f, "spread", [&](const json& v, const std::string& k) { s.spread = Num(v, k); });
    IfHas(f, "look", [&](const json& v, const std::string& k) {
        const std::string name = Str(v, k);
        if (name == "circle")
            s.look = ParticleLook::Circle;
        else if (name == "square")
            s.look = ParticleLook::Square;
        else
            Fail(k, "unknown look '" + name + "' (circle, square)");
    });
    IfHas(f, "spinMax", [&](const json& v, const std::string& k) { s.spinMax = Num(v, k); });
    return p;
}

Keyframe ReadKey(const json& j, AnimProperty prop, const std::string& what) {
    Keyframe key;
    json t, value;
    if (j.is_object()) {
        if (!j.contains("t") || !j.contains("v")) Fail(what, "a key object needs \"t\" and \"v\"");
        t = j["t"];
        value = j["v"];
    } else if (j.is_array() && j.size() >= 2) {
        t = j[0];
        if (j.size() == 2) {
            value = j[1];
        } else {
            value = json::array();
            for (size_t i = 1; i < j.size(); ++i) value.push_back(j[i]);
        }
    } else {
        Fail(what, "expected [time, value...] or {\"t\": time, \"v\": value}");
    }
    key.time = Num(t, what + " time");
    switch (prop) {
        case AnimProperty::Position:
        case AnimProperty::Scale: {
            const glm::vec2 v = Vec2(value, what);
            key.value = {v.x, v.y, 0.0f, 0.0f};
            break;
        }
        case AnimProperty::Rotation:
            key.value = {Num(value, what), 0.0f, 0.0f, 0.0f};
            break;
        case AnimProperty::Color: {
            const Color c = ColorFromJson(value, what.c_str());
            key.value = {c.r, c.g, c.b, c.a};
            break;
        }
    }
    return key;
}

AnimState ReadState(const json& j, const std::string& what) {
    if (!j.is_object()) Fail(what, "expected an object");
    AnimState s;
    if (!j.contains("name")) Fail(what + ".name", "a state needs a name");
    s.name = Str(j["name"], what + ".name");
    IfHas(j, "length", [&](const json& v, const std::string& k) {
        s.length = Num(v, what + "." + k);
        if (s.length <= 0.0f) Fail(what + "." + k, "must be positive");
    });
    IfHas(j, "loop", [&](const json& v, const std::string& k) { s.loop = Bool(v, what + "." + k); });
    IfHas(j, "next", [&](const json& v, const std::string& k) { s.next = Str(v, what + "." + k); });
    IfHas(j, "tracks", [&](const json& v, const std::string& k) {
        if (!v.is_array()) Fail(what + "." + k, "expected an array");
        for (size_t i = 0; i < v.size(); ++i) {
            const std::string tw = what + ".tracks[" + std::to_string(i) + "]";
            const json& tj = v[i];
            if (!tj.is_object()) Fail(tw, "expected an object");
            AnimTrack track;
            if (tj.contains("path")) track.path = Str(tj["path"], tw + ".path");
            const std::string prop = tj.contains("property") ? Str(tj["property"], tw + ".property") : "";
            if (prop == "position")
                track.property = AnimProperty::Position;
            else if (prop == "rotation")
                track.property = AnimProperty::Rotation;
            else if (prop == "scale")
                track.property = AnimProperty::Scale;
            else if (prop == "color")
                track.property = AnimProperty::Color;
            else
                Fail(tw + ".property", "unknown property '" + prop + "' (position, rotation, scale, color)");
            if (!tj.contains("keys") || !tj["keys"].is_array() || tj["keys"].empty())
                Fail(tw + ".keys", "a track needs at least one key");
            for (size_t n = 0; n < tj["keys"].size(); ++n)
                track.keys.push_back(
                    ReadKey(tj["keys"][n], track.property, tw + ".keys[" + std::to_string(n) + "]"));
            s.tracks.push_back(std::move(track));
        }
    });
    return s;
}

Component& MakeAnimator(GameObject& target, const json& f) {
    auto& a = target.AddComponent<Animator>();
    IfHas(f, "states", [&](const json& v, const std::string& k) {
        if (!v.is_array()) Fail(k, "expected an array of states");
        for (size_t i = 0; i < v.size(); ++i) a.AddState(ReadState(v[i], k + "[" + std::to_string(i) + "]"));
    });
    IfHas(f, "default", [&](const json& v, const std::string& k) {
        const std::string name = Str(v, k);
        if (!a.HasState(name)) Fail(k, "no state named '" + name + "'");
        a.SetDefaultState(name);
    });
    IfHas(f, "speed", [&](const json& v, const std::string& k) { a.SetSpeed(Num(v, k)); });
    for (const AnimState& s : a.GetStates())
        if (!s.next.empty() && !a.HasState(s.next))
            Fail("states", "state '" + s.name + "' moves on to unknown state '" + s.next + "'");
    return a;
}

}  // namespace

Color ColorFromJson(const json& value, const char* what) {
    Color c;
    if (value.is_string()) {
        if (!ParseHexColor(value.get<std::string>(), c))
            Fail(what, "expected \"#rrggbb\" or \"#rrggbbaa\", got " + value.dump());
        return c;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) Fail(what, "expected numbers 0..1, got " + value.dump());
            v[i] = value[i].get<float>();
        }
        return {v[0], v[1], v[2], v[3]};
    }
    Fail(what, "expected a colour (\"#rrggbb[aa]\" or [r, g, b, a]), got " + value.dump());
}

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register("Camera", [](GameObject& g, const json& f, TemplateContext&) -> Component& {
        return MakeCamera(g, f);
    });
    registry.Register("SpriteRenderer", [](GameObject& g, const json& f, TemplateContext&) -> Component& {
        return MakeSprite(g, f);
    });
    registry.Register("LineRenderer", [](GameObject& g, const json& f, TemplateContext&) -> Component& {
        return MakeLine(g, f);
    });
    registry.Register("ParticleSystem", [](GameObject& g, const json& f, TemplateContext&) -> Component& {
        return MakeParticles(g, f);
    });
    registry.Register("Animator", [](GameObject& g, const json& f, TemplateContext&) -> Component& {
        return MakeAnimator(g, f);
    });
}

}  // namespace engine
