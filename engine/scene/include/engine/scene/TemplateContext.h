#pragma once
// What a component factory sees while a template or scene file is being built: where it is (file,
// object path, component type) for error messages, typed readers of its fields, and references
// to other objects of the same file by path.
//
// Paths: in a template, "" is the root and "Body/Head" a descendant of it; in a scene, a path
// starts with the name of one of the scene's root objects ("Player/Body"). References resolve
// once the whole tree exists, still before any component wakes.
//
// Readers take the component's field object. A field that is absent gives the fallback (Read)
// or an error (Require); a field of the wrong kind is always an error. Floats accept any
// number; integers must be written without a fraction.
//
// Nested values (an object field, the elements of an array) are read with the same readers while
// a FieldScope is open; their errors then name the whole way in ("shapes[2].points[0]").

#include <nlohmann/json.hpp>

#include <glm/glm.hpp>

#include <fmt/format.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/TemplateError.h"

namespace engine {

class Engine;

class TemplateContext {
public:
    using Json = nlohmann::json;

    // `file` as messages name it ("Prefabs/Props/crate.json"). A template context has one root;
    // a scene context has several (AddRoot).
    TemplateContext(Engine& engine, std::string file);

    Engine& GetEngine() const { return *m_engine; }
    const std::string& GetFile() const { return m_file; }
    // "" for a template's root.
    const std::string& GetObjectPath() const { return m_objectPath; }
    // Empty outside a component.
    const std::string& GetComponentType() const { return m_componentType; }

    // ---- references
    // The object at `path`, or null.
    GameObject* Find(std::string_view path) const;
    // The object at `path`; throws naming the field and the path when there is none.
    GameObject& Resolve(std::string_view path, std::string_view field = {}) const;
    // Runs `fn` once the whole tree exists (before any Awake), with this object and component as
    // the place its errors name.
    void Defer(std::function<void()> fn);
    // A field holding a path; `assign` gets the object once the tree exists. Absent: nothing is
    // called; null: assign(nullptr).
    void ReadReference(const Json& fields, std::string_view field, std::function<void(GameObject*)> assign);
    // The same, for a component of type T on the object at the path (an error when it has none).
    template <class T>
    void ReadComponentReference(const Json& fields, std::string_view field, std::function<void(T*)> assign) {
        std::string name(field);
        ReadReference(fields, field, [this, name, assign = std::move(assign)](GameObject* go) {
            if (!go) return assign(nullptr);
            T* component = go->GetComponent<T>();
            if (!component) Fail(name, "the object \"" + PathOf(*go) + "\" has no such component");
            assign(component);
        });
    }

    // ---- typed fields
    bool Has(const Json& fields, std::string_view field) const;
    // `fields` must be an object (or null, which has no fields) whose every key but "type" is
    // one of `known`.
    void ExpectOnly(const Json& fields, std::span<const std::string_view> known) const;
    void ExpectOnly(const Json& fields, std::initializer_list<std::string_view> known) const {
        ExpectOnly(fields, std::span<const std::string_view>(known.begin(), known.size()));
    }

    // While it lives, the fields read and the errors raised are those of the value at `field`
    // of the current place ("material", then "material.friction").
    class [[nodiscard]] FieldScope {
    public:
        FieldScope(const TemplateContext& context, std::string_view field);
        ~FieldScope();
        FieldScope(const FieldScope&) = delete;
        FieldScope& operator=(const FieldScope&) = delete;

    private:
        const TemplateContext& m_context;
        size_t m_savedLength;
    };
    FieldScope Enter(std::string_view field) const { return FieldScope(*this, field); }
    // The object at `field`, read by `read` inside its scope. Absent: false, `read` isn't called;
    // anything but an object is an error.
    bool ReadObject(const Json& fields, std::string_view field,
                    const std::function<void(const Json&)>& read) const;
    // Each element of the array at `field`, read by `read(element, index)` inside the element's
    // scope ("field[index]"). Absent: false; anything but an array is an error.
    bool ReadEach(const Json& fields, std::string_view field,
                  const std::function<void(const Json&, size_t)>& read) const;

    template <class T>
    T Read(const Json& fields, std::string_view field, T fallback) const {
        const Json* value = Lookup(fields, field);
        return value ? Convert<T>(*value, field) : fallback;
    }
    template <class T>
    T Require(const Json& fields, std::string_view field) const {
        const Json* value = Lookup(fields, field);
        if (!value) Fail(field, "is required");
        return Convert<T>(*value, field);
    }
    // The value when the field is there, nothing when it is absent.
    template <class T>
    std::optional<T> TryRead(const Json& fields, std::string_view field) const {
        const Json* value = Lookup(fields, field);
        return value ? std::optional<T>(Convert<T>(*value, field)) : std::nullopt;
    }
    // A number that must lie within [min, max] / be at least `min` / be above zero.
    template <class T>
    T ReadWithin(const Json& f, std::string_view field, T fallback, T min, T max) const {
        const T v = Read<T>(f, field, fallback);
        if (!(v >= min && v <= max)) Fail(field, fmt::format("must be within {}..{}, got {}", min, max, v));
        return v;
    }
    template <class T>
    T ReadAtLeast(const Json& f, std::string_view field, T fallback, T min) const {
        const T v = Read<T>(f, field, fallback);
        if (!(v >= min)) Fail(field, fmt::format("must be at least {}, got {}", min, v));
        return v;
    }
    template <class T>
    T ReadPositive(const Json& f, std::string_view field, T fallback) const {
        const T v = Read<T>(f, field, fallback);
        if (!(v > T(0))) Fail(field, fmt::format("must be above 0, got {}", v));
        return v;
    }
    // A number (min = max) or [min, max], as (min, max).
    glm::vec2 ReadRange(const Json& f, std::string_view field, glm::vec2 fallback) const;
    // One of a set of names, each standing for a value: {{"left", Align::Left}, ...}.
    template <class E>
    using Choices = std::initializer_list<std::pair<std::string_view, E>>;
    template <class E>
    E ReadChoice(const Json& f, std::string_view field, Choices<E> choices, E fallback) const {
        const Json* value = Lookup(f, field);
        return value ? ConvertChoice(*value, field, choices) : fallback;
    }
    template <class E>
    E RequireChoice(const Json& f, std::string_view field, Choices<E> choices) const {
        const Json* value = Lookup(f, field);
        if (!value) Fail(field, "is required");
        return ConvertChoice(*value, field, choices);
    }
    template <class E>
    E ConvertChoice(const Json& value, std::string_view field, Choices<E> choices) const {
        if (value.is_string())
            for (const auto& [name, e] : choices)
                if (value.get_ref<const std::string&>() == name) return e;
        std::vector<std::string_view> names;
        for (const auto& choice : choices) names.push_back(choice.first);
        FailChoice(field, names, value);
    }

    float ReadFloat(const Json& f, std::string_view field, float fallback) const {
        return Read<float>(f, field, fallback);
    }
    int ReadInt(const Json& f, std::string_view field, int fallback) const {
        return Read<int>(f, field, fallback);
    }
    bool ReadBool(const Json& f, std::string_view field, bool fallback) const {
        return Read<bool>(f, field, fallback);
    }
    std::string ReadString(const Json& f, std::string_view field, std::string fallback) const {
        return Read<std::string>(f, field, std::move(fallback));
    }
    glm::vec2 ReadVec2(const Json& f, std::string_view field, glm::vec2 fallback) const {
        return Read<glm::vec2>(f, field, fallback);
    }
    // [x, y] leaves z at the fallback's z.
    glm::vec3 ReadVec3(const Json& f, std::string_view field, glm::vec3 fallback) const;
    // "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a] with parts in 0..1; linear RGBA.
    glm::vec4 ReadColor(const Json& f, std::string_view field, glm::vec4 fallback) const;
    template <class T>
    std::vector<T> ReadArray(const Json& f, std::string_view field) const {
        const Json* value = Lookup(f, field);
        return value ? ConvertArray<T>(*value, field) : std::vector<T>{};
    }

    // [x, y] or [x, y, z]; [x, y] takes `z`.
    glm::vec3 ConvertVec3(const Json& value, std::string_view field, float z) const;
    // Converts one value; `field` names it in errors ("points[2]" for an array element).
    // Defined for float, double, int, bool, std::string, glm::vec2, glm::vec3.
    template <class T>
    T Convert(const Json& value, std::string_view field) const;
    glm::vec4 ConvertColor(const Json& value, std::string_view field) const;
    template <class T>
    std::vector<T> ConvertArray(const Json& value, std::string_view field) const {
        if (!value.is_array()) Fail(field, "expected an array, got " + Describe(value));
        std::vector<T> out;
        out.reserve(value.size());
        ElementNames names(field);
        for (size_t i = 0; i < value.size(); ++i) out.push_back(Convert<T>(value[i], names.Of(i)));
        return out;
    }

    // ---- errors
    // "<file>: object "<path>", component "<type>", field "<field>": <problem>"; the parts that
    // are empty are left out, the root object reads as "(root)".
    std::string Describe(std::string_view field, std::string_view problem) const;
    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;
    [[noreturn]] void FailChoice(std::string_view field, const std::vector<std::string_view>& names,
                                 const Json& value) const;
    // A short rendering of a JSON value for messages.
    static std::string Describe(const Json& value);

    // ---- for the builder
    void SetRoot(GameObject* root) {
        m_roots.assign(root ? 1 : 0, root);
        m_isScene = false;
    }
    void AddRoot(GameObject& root) {
        m_roots.push_back(&root);
        m_isScene = true;
    }
    // Assigned in place: the builder moves through thousands of objects and components.
    void SetPlace(std::string_view objectPath, std::string_view componentType) {
        m_objectPath.assign(objectPath);
        m_componentType.assign(componentType);
    }
    void SetComponentType(std::string_view type) { m_componentType.assign(type); }
    // Deferred work is shared by the contexts of nested templates and run by the outermost one.
    void ShareDeferred(TemplateContext& outer) { m_deferred = outer.m_deferred; }
    // Runs the deferred work in order; what it defers in turn runs too.
    void RunDeferred();
    // The path of `go` in this file's terms, "(outside)" when it isn't part of it.
    std::string PathOf(const GameObject& go) const;

private:
    struct Deferred {
        TemplateContext* context;
        std::string objectPath;
        std::string componentType;
        std::string fieldScope;
        std::function<void()> fn;
    };

    const Json* Lookup(const Json& fields, std::string_view field) const;

    // "points[0]", "points[1]", ... for the elements of one array, each made in the same buffer
    // (a long list of points reads without a string made per point).
    class ElementNames {
    public:
        explicit ElementNames(std::string_view field);
        // Valid until the next call.
        std::string_view Of(size_t index);

    private:
        std::string m_name;
        size_t m_stem;
    };

    Engine* m_engine;
    std::string m_file;
    std::string m_objectPath;
    std::string m_componentType;
    // The open FieldScopes, "material" or "shapes[2].points"; mutable as reading is const.
    mutable std::string m_fieldScope;
    std::vector<GameObject*> m_roots;
    bool m_isScene = false;
    std::shared_ptr<std::vector<Deferred>> m_deferred;
};

template <>
double TemplateContext::Convert<double>(const Json& value, std::string_view field) const;
template <>
float TemplateContext::Convert<float>(const Json& value, std::string_view field) const;
template <>
int TemplateContext::Convert<int>(const Json& value, std::string_view field) const;
template <>
bool TemplateContext::Convert<bool>(const Json& value, std::string_view field) const;
template <>
std::string TemplateContext::Convert<std::string>(const Json& value, std::string_view field) const;
template <>
glm::vec2 TemplateContext::Convert<glm::vec2>(const Json& value, std::string_view field) const;
template <>
glm::vec3 TemplateContext::Convert<glm::vec3>(const Json& value, std::string_view field) const;

}  // namespace engine
