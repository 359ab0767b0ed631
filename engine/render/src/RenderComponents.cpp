/*
 * Builds cameras, sprites, lines, particle systems and animators from JSON fields.
 * RegisterRenderComponents ties a component name to a Make function, which adds the component to
 * the target object, applies the fields that are present and returns it. The Read helpers turn
 * nested objects such as materials, shapes and animation tracks into plain structs, and report bad
 * input through the context's Fail with the field's name. A component's own defaults mostly stand
 * where a field is absent, since setters are skipped or the current value is passed as the
 * fallback.
 */
#include "engine/render/RenderComponents.h"

#include <nlohmann/json.hpp>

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
#include "engine/scene/TemplateContext.h"

namespace engine {

using nlohmann::json;

namespace {

Color ToColor(glm::vec4 c) {
    return {c.r, c.g, c.b, c.a};
}

Color ConvertColor(const TemplateContext& ctx, const json& value, std::string_view field) {
    return ToColor(ctx.ConvertColor(value, field));
}

// Tells an absent field from a given one, so callers can leave the existing colour alone. The
// empty default passed to ReadColor is not what an absent field yields, as that case has already
// returned.
std::optional<Color> TryReadColor(const TemplateContext& ctx, const json& f, std::string_view field) {
    if (!ctx.Has(f, field)) return std::nullopt;
    return ToColor(ctx.ReadColor(f, field, {}));
}

// Returns a texture that is never null: both a missing resource system and a failed load end in
// Fail. The code after each check counts on Fail not returning.
std::shared_ptr<const Texture> LoadTexture(const TemplateContext& ctx, const std::string& path,
                                           std::string_view field) {
    auto* resources = ctx.GetEngine().GetSystem<Resources>();
    if (!resources) ctx.Fail(field, "no resources to load \"" + path + "\" from");
    // The loader is registered on first need, so textures work here without a set-up step
    // elsewhere.
    if (!resources->HasLoader<Texture>()) Texture::RegisterLoader(*resources);
    std::shared_ptr<const Texture> texture = resources->Load<Texture>(path);
    if (!texture) ctx.Fail(field, "no texture resource \"" + path + "\"");
    return texture;
}

// Gives `renderer` a material of its own when the fields have one.
template <class R>
void ReadMaterial(const TemplateContext& ctx, const json& f, R& renderer) {
    ctx.ReadObject(f, "material", [&](const json& j) {
        // A new material is made on each call, so changing one renderer's material later doesn't
        // alter another built from the same fields.
        auto m = std::make_shared<Material>();
        if (ctx.Has(j, "shader")) m->SetShader(std::string(ReadShaderName(ctx, j, Material::kDefaultShader)));
        // Colour and texture are set only when given, so a material that names just a shader keeps
        // its other defaults.
        if (auto color = TryReadColor(ctx, j, "color")) m->SetColor(*color);
        if (auto texture = ctx.TryRead<std::string>(j, "mainTexture"))
            m->SetMainTexture(LoadTexture(ctx, *texture, "mainTexture"));
        renderer.SetMaterial(std::move(m));
    });
}

// Starts from a default Shape and overwrites what the object gives. Radius, size and corner radius
// are read for any kind, and the drawing code uses just those that fit the kind.
Shape ReadShape(const TemplateContext& ctx, const json& j) {
    if (!j.is_object()) ctx.Fail("", "expected an object, got " + TemplateContext::Describe(j));
    Shape s;
    s.kind = ctx.ReadChoice(j, "type",
                            {{"polygon", ShapeKind::Polygon},
                             {"circle", ShapeKind::Circle},
                             {"roundedBox", ShapeKind::RoundedBox}},
                            ShapeKind::Polygon);
    // Points are read for polygons alone; a circle or rounded box gets its outline computed from
    // its measures.
    if (s.kind == ShapeKind::Polygon) {
        s.points = ctx.ReadArray<glm::vec2>(j, "points");
        // Two points enclose no area, so the input is refused here and not left to the painter.
        if (s.points.size() < 3) ctx.Fail("points", "a polygon needs at least three [x, y] points");
    }
    s.radius = ctx.ReadFloat(j, "radius", s.radius);
    s.size = ctx.ReadVec2(j, "size", s.size);
    s.cornerRadius = ctx.ReadFloat(j, "cornerRadius", s.cornerRadius);
    if (auto fill = TryReadColor(ctx, j, "fill")) s.fill = *fill;
    if (auto outline = TryReadColor(ctx, j, "outline")) s.outline = *outline;
    s.outlineWidth = ctx.ReadFloat(j, "outlineWidth", s.outlineWidth);
    s.offset = ctx.ReadVec2(j, "offset", s.offset);
    s.rotation = ctx.ReadFloat(j, "rotation", s.rotation);
    return s;
}

// Takes the Drawable base, so sprites, lines and particle systems share it.
void ReadSortingOrder(const TemplateContext& ctx, const json& f, Drawable& d) {
    if (auto order = ctx.TryRead<int>(f, "sortingOrder")) d.SetSortingOrder(*order);
}

Component& MakeCamera(GameObject& target, const json& f, TemplateContext& ctx) {
    auto& c = target.AddComponent<Camera>();
    // Asking Has first keeps the camera's own size when the field is absent; otherwise the 1.0
    // fallback would replace it.
    if (ctx.Has(f, "orthographicSize")) c.SetOrthographicSize(ctx.ReadPositive(f, "orthographicSize", 1.0f));
    if (ctx.Has(f, "background")) c.SetBackgroundColor(ctx.ReadColor(f, "background", {}));
    // Accepts a fractional depth and cuts it toward zero: 1.9 becomes 1 and -1.9 becomes -1.
    if (auto depth = ctx.TryRead<float>(f, "depth")) c.SetDepth(static_cast<int>(*depth));
    return c;
}

// The sprite and the shapes are independent: an object may have either, both or neither, and
// SpriteRenderer draws the shapes over the sprite.
Component& MakeSprite(GameObject& target, const json& f, TemplateContext& ctx) {
    auto& r = target.AddComponent<SpriteRenderer>();
    ReadSortingOrder(ctx, f, r);
    if (auto color = TryReadColor(ctx, f, "color")) r.SetColor(*color);
    if (auto flip = ctx.TryRead<bool>(f, "flipX")) r.SetFlipX(*flip);
    ReadMaterial(ctx, f, r);
    if (auto sprite = ctx.TryRead<std::string>(f, "sprite")) {
        // Read only beside a sprite, so a spriteSize on its own has no effect. Without it the
        // texture covers a 1 by 1 area in local units.
        const glm::vec2 size = ctx.ReadVec2(f, "spriteSize", {1.0f, 1.0f});
        r.SetSprite(LoadTexture(ctx, *sprite, "sprite"), size);
    }
    // Gathered in a local list first and handed over whole, and only when the field is there.
    std::vector<Shape> shapes;
    if (ctx.ReadEach(f, "shapes", [&](const json& v, size_t) { shapes.push_back(ReadShape(ctx, v)); }))
        r.SetShapes(std::move(shapes));
    return r;
}

// Absent fields leave the line's defaults as they are. Positions are local to the object or in
// world space depending on useWorldSpace, which is applied when drawing, so the order of these two
// fields doesn't matter.
Component& MakeLine(GameObject& target, const json& f, TemplateContext& ctx) {
    auto& l = target.AddComponent<LineRenderer>();
    ReadSortingOrder(ctx, f, l);
    std::vector<glm::vec3> points;
    if (ctx.ReadEach(f, "positions",
                     [&](const json& v, size_t) { points.push_back(ctx.ConvertVec3(v, "", 0.0f)); }))
        l.SetPositions(points);
    if (auto world = ctx.TryRead<bool>(f, "useWorldSpace")) l.SetUseWorldSpace(*world);
    // The general width goes first so that startWidth or endWidth, when given too, has the last
    // word on its end of the line.
    if (auto width = ctx.TryRead<float>(f, "width")) l.SetWidth(*width);
    if (auto width = ctx.TryRead<float>(f, "startWidth")) l.SetStartWidth(*width);
    if (auto width = ctx.TryRead<float>(f, "endWidth")) l.SetEndWidth(*width);
    if (auto color = TryReadColor(ctx, f, "color")) l.SetColor(*color);
    if (auto loop = ctx.TryRead<bool>(f, "loop")) l.SetLoop(*loop);
    ReadMaterial(ctx, f, l);
    return l;
}

Component& MakeParticles(GameObject& target, const json& f, TemplateContext& ctx) {
    auto& p = target.AddComponent<ParticleSystem>();
    ReadSortingOrder(ctx, f, p);
    // A reference into the component, so each assignment below takes effect directly. Passing the
    // current value as the default makes an absent field a no-op.
    ParticleSettings& s = p.Settings();
    // Negative counts are refused for this field and the next; zero is allowed and means no
    // opening burst.
    s.burstCount = ctx.ReadAtLeast(f, "burstCount", s.burstCount, 0);
    s.maxParticles = ctx.ReadAtLeast(f, "maxParticles", s.maxParticles, 0);
    s.rate = ctx.ReadFloat(f, "rate", s.rate);
    s.duration = ctx.ReadFloat(f, "duration", s.duration);
    s.loop = ctx.ReadBool(f, "loop", s.loop);
    s.playOnAwake = ctx.ReadBool(f, "playOnAwake", s.playOnAwake);
    // Each range is read as a pair whose default is built from the current minimum and maximum,
    // then split back into the two settings that Emit draws between.
    const glm::vec2 lifetime = ctx.ReadRange(f, "lifetime", {s.lifetimeMin, s.lifetimeMax});
    const glm::vec2 speed = ctx.ReadRange(f, "speed", {s.speedMin, s.speedMax});
    const glm::vec2 size = ctx.ReadRange(f, "size", {s.sizeMin, s.sizeMax});
    s.lifetimeMin = lifetime.x;
    s.lifetimeMax = lifetime.y;
    s.speedMin = speed.x;
    s.speedMax = speed.y;
    s.sizeMin = size.x;
    s.sizeMax = size.y;
    s.gravity = ctx.ReadFloat(f, "gravity", s.gravity);
    s.drag = ctx.ReadFloat(f, "drag", s.drag);
    s.endSizeFactor = ctx.ReadFloat(f, "endSizeFactor", s.endSizeFactor);
    s.endAlpha = ctx.ReadFloat(f, "endAlpha", s.endAlpha);
    std::vector<Color> colors;
    if (ctx.ReadEach(f, "colors",
                     [&](const json& v, size_t) { colors.push_back(ConvertColor(ctx, v, "")); })) {
        // An absent list keeps the current colours, but an empty one that was written out is taken
        // as a mistake.
        if (colors.empty()) ctx.Fail("colors", "needs at least one colour");
        s.colors = std::move(colors);
    }
    // Point and cone both start particles at the emitter's origin; the fan itself comes from
    // direction and spread, whichever shape is chosen.
    s.shape = ctx.ReadChoice(f, "shape",
                             {{"point", EmitShape::Point},
                              {"circle", EmitShape::Circle},
                              {"cone", EmitShape::Cone},
                              {"box", EmitShape::Box}},
                             s.shape);
    s.shapeRadius = ctx.ReadFloat(f, "shapeRadius", s.shapeRadius);
    s.boxSize = ctx.ReadVec2(f, "boxSize", s.boxSize);
    s.direction = ctx.ReadFloat(f, "direction", s.direction);
    s.spread = ctx.ReadFloat(f, "spread", s.spread);
    // A square look uses the rotation and spin of a particle, while a circle ignores them, so
    // spinMax shows only with squares.
    s.look = ctx.ReadChoice(f, "look", {{"circle", ParticleLook::Circle}, {"square", ParticleLook::Square}},
                            s.look);
    s.spinMax = ctx.ReadFloat(f, "spinMax", s.spinMax);
    return p;
}

// [time, value...] or {"t": time, "v": value}.
Keyframe ReadKey(const TemplateContext& ctx, const json& j, AnimProperty prop) {
    Keyframe key;
    json value;
    // Names the place of the value for error messages, and changes with the form the key was
    // written in.
    std::string_view valueField = "v";
    if (j.is_object()) {
        key.time = ctx.Require<float>(j, "t");
        // Checked by hand because the value's type isn't known until the property is looked at
        // below.
        if (!ctx.Has(j, "v")) ctx.Fail("v", "is required");
        value = j["v"];
    } else if (j.is_array() && j.size() >= 2) {
        key.time = ctx.Convert<float>(j[0], "[0]");
        // [0.5, 90] gives the single value 90, while [0.5, 1, 2] takes the other branch and gives
        // the array [1, 2]. A pair may also be nested, as in [0.5, [1, 2]].
        if (j.size() == 2) {
            value = j[1];
            valueField = "[1]";
        } else {
            // The iterator form builds a new array from all elements after the time, so it can be
            // converted just like a value from the object form.
            value = json(j.begin() + 1, j.end());
            valueField = "";
        }
    } else {
        ctx.Fail("", "expected [time, value...] or {\"t\": time, \"v\": value}, got " +
                         TemplateContext::Describe(j));
    }
    // The property decides how many numbers are wanted: two for position and scale, one for
    // rotation, a colour for color. Components of key.value that a property doesn't use are set to
    // 0.
    switch (prop) {
        case AnimProperty::Position:
        case AnimProperty::Scale: {
            const glm::vec2 v = ctx.Convert<glm::vec2>(value, valueField);
            key.value = {v.x, v.y, 0.0f, 0.0f};
            break;
        }
        case AnimProperty::Rotation:
            key.value = {ctx.Convert<float>(value, valueField), 0.0f, 0.0f, 0.0f};
            break;
        case AnimProperty::Color:
            key.value = ctx.ConvertColor(value, valueField);
            break;
    }
    return key;
}

AnimTrack ReadTrack(const TemplateContext& ctx, const json& j) {
    if (!j.is_object()) ctx.Fail("", "expected an object, got " + TemplateContext::Describe(j));
    AnimTrack track;
    track.path = ctx.ReadString(j, "path", track.path);
    // Has to be read before the keys, as ReadKey needs the property to know what shape of value to
    // expect.
    track.property = ctx.RequireChoice<AnimProperty>(j, "property",
                                                     {{"position", AnimProperty::Position},
                                                      {"rotation", AnimProperty::Rotation},
                                                      {"scale", AnimProperty::Scale},
                                                      {"color", AnimProperty::Color}});
    ctx.ReadEach(j, "keys",
                 [&](const json& k, size_t) { track.keys.push_back(ReadKey(ctx, k, track.property)); });
    // Catches a missing list as well as an empty one, since both leave the track without keys.
    if (track.keys.empty()) ctx.Fail("keys", "a track needs at least one key");
    return track;
}

// Only the name is required. A state may have no tracks, and next is merely stored here, because
// the state it names may not have been read yet.
AnimState ReadState(const TemplateContext& ctx, const json& j) {
    if (!j.is_object()) ctx.Fail("", "expected an object, got " + TemplateContext::Describe(j));
    AnimState s;
    s.name = ctx.Require<std::string>(j, "name");
    s.length = ctx.ReadPositive(j, "length", s.length);
    s.loop = ctx.ReadBool(j, "loop", s.loop);
    s.next = ctx.ReadString(j, "next", s.next);
    ctx.ReadEach(j, "tracks", [&](const json& t, size_t) { s.tracks.push_back(ReadTrack(ctx, t)); });
    return s;
}

Component& MakeAnimator(GameObject& target, const json& f, TemplateContext& ctx) {
    auto& a = target.AddComponent<Animator>();
    // States come first, so that the default name and the next links below have something to be
    // checked against.
    ctx.ReadEach(f, "states", [&](const json& v, size_t) { a.AddState(ReadState(ctx, v)); });
    if (auto name = ctx.TryRead<std::string>(f, "default")) {
        // A misspelt default is reported while loading, with its name, before it is passed to the
        // animator.
        if (!a.HasState(*name)) ctx.Fail("default", "no state named \"" + *name + "\"");
        a.SetDefaultState(*name);
    }
    if (auto speed = ctx.TryRead<float>(f, "speed")) a.SetSpeed(*speed);
    // Runs once all states are in, so a state may name a later one and two states may lead to each
    // other. An empty next means there is no link to check.
    for (const AnimState& s : a.GetStates())
        if (!s.next.empty() && !a.HasState(s.next))
            ctx.Fail("states", "state \"" + s.name + "\" moves on to unknown state \"" + s.next + "\"");
    return a;
}

}  // namespace

// Maps each accepted name to the same constant, so the returned view points at Material's constant
// or at the fallback and doesn't depend on the JSON staying alive. The caller must keep the
// fallback's text alive for as long as it uses the result.
std::string_view ReadShaderName(const TemplateContext& ctx, const json& material, std::string_view fallback) {
    return ctx.ReadChoice<std::string_view>(material, "shader",
                                            {{Material::kDefaultShader, Material::kDefaultShader},
                                             {Material::kBlackShader, Material::kBlackShader},
                                             {Material::kStandardShader, Material::kStandardShader}},
                                            fallback);
}

// These strings are the names under which the component data finds its Make function, so changing
// one breaks existing data that uses it.
void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register("Camera", MakeCamera);
    registry.Register("SpriteRenderer", MakeSprite);
    registry.Register("LineRenderer", MakeLine);
    registry.Register("ParticleSystem", MakeParticles);
    registry.Register("Animator", MakeAnimator);
}

}  // namespace engine
