/*
 * Reads typed values out of template and scene JSON, resolves paths to objects, and reports faults
 * with their exact place. Readers look a field up, return a fallback or false when it is absent,
 * and otherwise convert it or throw TemplateError. The current object path, component type and
 * field scope are shared state: the builder and the field scopes set them, and each error message
 * is put together from them. References are queued with a copy of that state and run later, when
 * all objects exist.
 */
#include "engine/scene/TemplateContext.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/HexColor.h"

namespace engine {
namespace {

// Objects with at most this many fields are looked through in order (see Lookup).
constexpr size_t kWalkedFields = 12;

}  // namespace

// Starts with a queue of its own. It is held by shared_ptr so that contexts of nested files can
// use one queue together.
TemplateContext::TemplateContext(Engine& engine, std::string file)
    : m_engine(&engine), m_file(std::move(file)), m_deferred(std::make_shared<std::vector<Deferred>>()) {}

// ---------------------------------------------------------------- references

GameObject* TemplateContext::Find(std::string_view path) const {
    // In a template, paths start below the single root, so the root's name isn't part of them.
    if (!m_isScene) {
        if (m_roots.empty()) return nullptr;
        Transform* t = m_roots.front()->GetTransform().Find(path);
        return t ? &t->GetGameObject() : nullptr;
    }
    if (path.empty()) return nullptr;
    // In a scene, the first part names a root: "Enemies/Boss/Gun" looks for "Boss/Gun" under the
    // root "Enemies". Without a slash the whole path is the root's name and the rest is empty.
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Root names may repeat. If the rest isn't found under one match, the search goes on with the
    // next root of that name.
    for (GameObject* root : m_roots) {
        if (root->GetName() != rootName) continue;
        if (Transform* t = root->GetTransform().Find(rest)) return &t->GetGameObject();
    }
    return nullptr;
}

GameObject& TemplateContext::Resolve(std::string_view path, std::string_view field) const {
    GameObject* go = Find(path);
    if (!go) Fail(field, fmt::format("no object at path \"{}\"", path));
    return *go;
}

// Saves the place along with the work, because by the time it runs the context has moved on to
// other objects, and an error would name the wrong one.
void TemplateContext::Defer(std::function<void()> fn) {
    m_deferred->push_back({this, m_objectPath, m_componentType, m_fieldScope, std::move(fn)});
}

// An absent field leaves assign uncalled, while an explicit null calls it with nullptr. A wrong
// type fails at once, but a path with no object fails only when the queue runs.
void TemplateContext::ReadReference(const Json& fields, std::string_view field,
                                    std::function<void(GameObject*)> assign) {
    const Json* value = Lookup(fields, field);
    if (!value) return;
    if (value->is_null()) {
        Defer([assign = std::move(assign)] { assign(nullptr); });
        return;
    }
    if (!value->is_string()) Fail(field, "expected an object path, got " + Describe(*value));
    // The path and field name are copied into strings, so the queued work doesn't depend on the
    // JSON or on the caller's view staying alive.
    Defer([this, path = value->get<std::string>(), name = std::string(field), assign = std::move(assign)] {
        assign(&Resolve(path, name));
    });
}

void TemplateContext::RunDeferred() {
    // Index walk: deferred work may defer more.
    for (size_t i = 0; i < m_deferred->size(); ++i) {
        // Moved out of the queue before it runs: if the work defers more, the vector may grow and
        // a reference into it would dangle.
        Deferred d = std::move((*m_deferred)[i]);
        TemplateContext& ctx = *d.context;
        // Puts the context back to the place where the work was queued, so errors name that object
        // and field. The entry's own context is used, which may belong to a nested file.
        std::string savedPath = std::exchange(ctx.m_objectPath, std::move(d.objectPath));
        std::string savedType = std::exchange(ctx.m_componentType, std::move(d.componentType));
        std::string savedScope = std::exchange(ctx.m_fieldScope, std::move(d.fieldScope));
        auto restore = [&] {
            ctx.m_objectPath = std::move(savedPath);
            ctx.m_componentType = std::move(savedType);
            ctx.m_fieldScope = std::move(savedScope);
        };
        try {
            d.fn();
        } catch (...) {
            // The place is restored on failure too, and the remaining work is dropped, since it
            // refers to a tree that is about to be discarded.
            restore();
            m_deferred->clear();
            throw;
        }
        restore();
    }
    m_deferred->clear();
}

// Climbs from the object to the nearest registered root, collecting names, then writes them in
// reverse. Gun under Boss under the root Enemies gives "Enemies/Boss/Gun" in a scene and
// "Boss/Gun" in a template, where the root itself gives an empty path. An object under none of the
// roots gives "(outside)".
std::string TemplateContext::PathOf(const GameObject& go) const {
    std::vector<const GameObject*> chain;
    for (const Transform* t = &go.GetTransform(); t; t = t->GetParent()) {
        const GameObject* g = &t->GetGameObject();
        if (std::find(m_roots.begin(), m_roots.end(), g) != m_roots.end()) {
            std::string path = m_isScene ? g->GetName() : std::string();
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                if (!path.empty()) path += '/';
                path += (*it)->GetName();
            }
            return path;
        }
        chain.push_back(g);
    }
    return "(outside)";
}

// ---------------------------------------------------------------- fields

const TemplateContext::Json* TemplateContext::Lookup(const Json& fields, std::string_view field) const {
    // Null or any other non-object counts as having no fields, so readers fall back to their
    // defaults.
    if (!fields.is_object()) return nullptr;
    const Json::object_t& members = fields.get_ref<const Json::object_t&>();
    // A component's few fields are quicker to walk, comparing lengths first, than to search
    // with a text comparison at every step.
    if (members.size() <= kWalkedFields) {
        for (const auto& [key, value] : members)
            if (key.size() == field.size() && key == field) return &value;
        return nullptr;
    }
    auto it = members.find(field);
    return it == members.end() ? nullptr : &it->second;
}

bool TemplateContext::Has(const Json& fields, std::string_view field) const {
    return Lookup(fields, field);
}

void TemplateContext::ExpectOnly(const Json& fields, std::span<const std::string_view> known) const {
    // Null stands for no fields at all, which is valid.
    if (fields.is_null()) return;
    if (!fields.is_object()) Fail("", "expected an object of fields, got " + Describe(fields));
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        // Each component entry carries "type" for the builder, so factories needn't list it among
        // their known fields.
        if (it.key() == "type") continue;
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) Fail(it.key(), "unknown field");
    }
}

// Extends the field scope for as long as the object lives, so nested errors show the full route.
// Within "path", a field "points[2]" gives "path.points[2]"; a name that starts with "[" is added
// without a dot.
TemplateContext::FieldScope::FieldScope(const TemplateContext& context, std::string_view field)
    : m_context(context), m_savedLength(context.m_fieldScope.size()) {
    std::string& scope = context.m_fieldScope;
    if (!scope.empty() && !field.empty() && field.front() != '[') scope += '.';
    scope += field;
}

TemplateContext::FieldScope::~FieldScope() {
    // Cuts the text back to its length on entry, which is right only if scopes end in the reverse
    // order of their start, as nested local variables do.
    m_context.m_fieldScope.resize(m_savedLength);
}

bool TemplateContext::ReadObject(const Json& fields, std::string_view field,
                                 const std::function<void(const Json&)>& read) const {
    const Json* value = Lookup(fields, field);
    if (!value) return false;
    if (!value->is_object()) Fail(field, "expected an object, got " + Describe(*value));
    // Opened after the type check, because Fail adds the field name itself and would otherwise
    // show it twice.
    const FieldScope scope(*this, field);
    read(*value);
    return true;
}

bool TemplateContext::ReadEach(const Json& fields, std::string_view field,
                               const std::function<void(const Json&, size_t)>& read) const {
    const Json* value = Lookup(fields, field);
    if (!value) return false;
    if (!value->is_array()) Fail(field, "expected an array, got " + Describe(*value));
    ElementNames names(field);
    for (size_t i = 0; i < value->size(); ++i) {
        // The view from Of lasts only until its next call; FieldScope copies the text, so reusing
        // one buffer for all elements is fine.
        const FieldScope scope(*this, names.Of(i));
        read((*value)[i], i);
    }
    return true;
}

// Keeps "points[" as a fixed stem, so that each element rewrites only its index and the closing
// bracket.
TemplateContext::ElementNames::ElementNames(std::string_view field) : m_name(field) {
    m_name += '[';
    m_stem = m_name.size();
}

std::string_view TemplateContext::ElementNames::Of(size_t index) {
    // 24 characters are ample for a 64-bit index, which has at most 20 digits, so to_chars can't
    // run out of room.
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    m_name.resize(m_stem);
    m_name.append(digits, end);
    m_name += ']';
    return m_name;
}

// A single number gives a range with equal ends: 5 becomes (5, 5), while [1, 3] becomes (1, 3).
glm::vec2 TemplateContext::ReadRange(const Json& f, std::string_view field, glm::vec2 fallback) const {
    const Json* value = Lookup(f, field);
    if (!value) return fallback;
    if (value->is_number()) return glm::vec2(Convert<float>(*value, field));
    if (!value->is_array() || value->size() != 2)
        Fail(field, "expected a number or [min, max], got " + Describe(*value));
    return Convert<glm::vec2>(*value, field);
}

template <>
double TemplateContext::Convert<double>(const Json& value, std::string_view field) const {
    if (!value.is_number()) Fail(field, "expected a number, got " + Describe(value));
    return value.get<double>();
}

template <>
float TemplateContext::Convert<float>(const Json& value, std::string_view field) const {
    const double d = Convert<double>(value, field);
    // Tested before the cast, because converting a double beyond float's range is undefined. 1e39
    // is refused, since a float ends near 3.4e38.
    if (std::abs(d) > std::numeric_limits<float>::max())
        Fail(field, "number out of range: " + Describe(value));
    return static_cast<float>(d);
}

template <>
int TemplateContext::Convert<int>(const Json& value, std::string_view field) const {
    // The parser stores non-negative integers as unsigned, so these are compared as unsigned
    // first. 3000000000 exceeds 2147483647 and is refused here instead of turning negative.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            Fail(field, "integer out of range: " + Describe(value));
        return static_cast<int>(value.get<std::uint64_t>());
    }
    // Negative integers get this far. A number written with a fraction, even 2.0, is stored as
    // floating point and refused.
    if (!value.is_number_integer()) Fail(field, "expected an integer, got " + Describe(value));
    const std::int64_t v = value.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        Fail(field, "integer out of range: " + Describe(value));
    return static_cast<int>(v);
}

template <>
bool TemplateContext::Convert<bool>(const Json& value, std::string_view field) const {
    if (!value.is_boolean()) Fail(field, "expected true or false, got " + Describe(value));
    return value.get<bool>();
}

template <>
std::string TemplateContext::Convert<std::string>(const Json& value, std::string_view field) const {
    if (!value.is_string()) Fail(field, "expected a string, got " + Describe(value));
    return value.get<std::string>();
}

template <>
glm::vec2 TemplateContext::Convert<glm::vec2>(const Json& value, std::string_view field) const {
    // The elements are checked here, before Convert, so that the message shows the whole array and
    // not just the bad element.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        Fail(field, "expected [x, y], got " + Describe(value));
    return {Convert<float>(value[0], field), Convert<float>(value[1], field)};
}

template <>
glm::vec3 TemplateContext::Convert<glm::vec3>(const Json& value, std::string_view field) const {
    // Demands exactly three numbers, unlike ReadVec3, which also takes two. The z passed on below
    // is therefore never used.
    const bool ok = value.is_array() && value.size() == 3 &&
                    std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); });
    if (!ok) Fail(field, "expected [x, y, z], got " + Describe(value));
    return ConvertVec3(value, field, 0.0f);
}

// Accepts two or three numbers; with two, the caller's z fills the third place.
glm::vec3 TemplateContext::ConvertVec3(const Json& value, std::string_view field, float z) const {
    const bool ok = value.is_array() && (value.size() == 2 || value.size() == 3) &&
                    std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); });
    if (!ok) Fail(field, "expected [x, y] or [x, y, z], got " + Describe(value));
    return {Convert<float>(value[0], field), Convert<float>(value[1], field),
            value.size() == 3 ? Convert<float>(value[2], field) : z};
}

// The fallback serves twice: as the whole result when the field is absent, and as the source of z
// when only x and y are given.
glm::vec3 TemplateContext::ReadVec3(const Json& f, std::string_view field, glm::vec3 fallback) const {
    const Json* value = Lookup(f, field);
    return value ? ConvertVec3(*value, field, fallback.z) : fallback;
}

glm::vec4 TemplateContext::ConvertColor(const Json& value, std::string_view field) const {
    const char* expected =
        "expected a colour (\"#RRGGBB\", \"#RRGGBBAA\", [r, g, b] or [r, g, b, a] in 0..1), got ";
    if (value.is_string()) {
        if (const auto parsed = ParseHexColor(value.get_ref<const std::string&>())) return *parsed;
    } else if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // Starts at 1 throughout, so [r, g, b] comes out with an alpha of 1.
        glm::vec4 c{1.0f};
        bool ok = true;
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) {
                ok = false;
                break;
            }
            const float v = value[i].get<float>();
            // Written as a negated range test so that a NaN, for which both comparisons are false,
            // would be refused too.
            if (!(v >= 0.0f && v <= 1.0f)) ok = false;
            c[static_cast<int>(i)] = v;
        }
        if (ok) return c;
    }
    // Reached by each form that didn't return above: a string that isn't a hex colour, an array of
    // the wrong length or content, or another type.
    Fail(field, expected + Describe(value));
}

glm::vec4 TemplateContext::ReadColor(const Json& f, std::string_view field, glm::vec4 fallback) const {
    const Json* value = Lookup(f, field);
    return value ? ConvertColor(*value, field) : fallback;
}

// ---------------------------------------------------------------- errors

std::string TemplateContext::Describe(std::string_view field, std::string_view problem) const {
    // Builds the message from the widest place to the narrowest, for example: Enemies/Bat.json:
    // object "Wing", component "Trail", field "points[2].x": unknown field. Parts that are empty
    // are left out, except that a template's root is shown as "(root)".
    std::string out = m_file;
    out += fmt::format(": object \"{}\"", m_objectPath.empty() && !m_isScene ? "(root)" : m_objectPath);
    if (!m_componentType.empty()) out += fmt::format(", component \"{}\"", m_componentType);
    std::string name = m_fieldScope;
    if (!name.empty() && !field.empty() && field.front() != '[') name += '.';
    name += field;
    if (!name.empty()) out += fmt::format(", field \"{}\"", name);
    out += ": ";
    out += problem;
    return out;
}

void TemplateContext::Fail(std::string_view field, std::string_view problem) const {
    throw TemplateError(Describe(field, problem));
}

// Lists the allowed names in the given order, as in: expected one of "a", "b", got "c".
void TemplateContext::FailChoice(std::string_view field, const std::vector<std::string_view>& names,
                                 const Json& value) const {
    std::string list;
    for (std::string_view name : names) list += fmt::format("{}\"{}\"", list.empty() ? "" : ", ", name);
    Fail(field, fmt::format("expected one of {}, got {}", list, Describe(value)));
}

std::string TemplateContext::Describe(const Json& value) {
    // Invalid UTF-8 is replaced, because by default dump throws on it and the real error would be
    // lost.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    // Long values are cut to 37 characters plus three dots, 40 in all, to keep messages short.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

}  // namespace engine
