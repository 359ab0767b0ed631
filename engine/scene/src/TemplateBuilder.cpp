/*
 * Walks template or scene JSON depth first and makes one game object per node, then its
 * properties, components and children. A node that names another template first builds that
 * template's tree, then applies its own fields on top as overrides. A TemplateContext per file
 * tracks the current place for error messages and queues object references, which run once the
 * whole tree stands. Each created object is recorded, so that a failure anywhere can take the tree
 * down again.
 */
#include "TemplateBuilder.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateLibrary.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// A key missing from this list makes BuildNode fail with "unknown field", so a newly supported
// property has to be added here too.
constexpr std::string_view kObjectKeys[] = {"name",     "active", "layer",      "tag",      "position",
                                            "rotation", "scale",  "components", "children", "template"};

std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

}  // namespace

TemplateBuilder::TemplateBuilder(Engine& engine, const ComponentRegistry& registry, TemplateLibrary* library)
    : m_engine(engine), m_registry(registry), m_library(library) {}

GameObject& TemplateBuilder::BuildTemplate(const Template& tmpl, Transform* parent,
                                           const std::string& rootName) {
    TemplateContext ctx(m_engine, tmpl.GetFile());
    // The template being built counts as open, so a nested node that names it again is caught as a
    // cycle.
    m_templateStack.push_back(tmpl.GetPath());
    try {
        // The caller's name is forced on the root, so a "name" in the template's own root is not
        // used.
        GameObject& root = BuildNode(tmpl.GetRoot(), parent, ctx, "", true, &rootName);
        ctx.RunDeferred();
        m_templateStack.pop_back();
        return root;
    } catch (...) {
        m_templateStack.pop_back();
        Discard(parent);
        throw;
    }
}

std::vector<GameObject*> TemplateBuilder::BuildScene(const Json& roots, const std::string& file) {
    TemplateContext ctx(m_engine, file);
    std::vector<GameObject*> built;
    try {
        // An empty array is valid and gives an empty result.
        if (!roots.is_array()) throw TemplateError(file + ": the top level must be an array of objects");
        for (const Json& node : roots) {
            GameObject& go = BuildNode(node, nullptr, ctx, "", false, nullptr);
            built.push_back(&go);
        }
        // Runs after the last root, so a reference in the first root can name an object under a
        // later one.
        ctx.RunDeferred();
    } catch (...) {
        Discard(nullptr);
        throw;
    }
    return built;
}

GameObject& TemplateBuilder::BuildNode(const Json& node, Transform* parent, TemplateContext& ctx,
                                       const std::string& parentPath, bool fileRoot,
                                       const std::string* forcedName) {
    // The name isn't known yet, so a fault in reading it is reported at a place such as "Boss/?".
    ctx.SetPlace(fileRoot ? std::string() : Join(parentPath, "?"), "");
    if (!node.is_object()) ctx.Fail("", "expected an object, got " + TemplateContext::Describe(node));

    // A copy of another template is named after it unless the file names it.
    std::string defaultName = "GameObject";
    const auto nestedPath = node.find("template");
    if (nestedPath != node.end() && nestedPath->is_string()) {
        const std::string& t = nestedPath->get_ref<const std::string&>();
        // "Enemies/Bat" gives "Bat". Without a slash rfind returns npos, and npos + 1 wraps to 0,
        // which keeps the whole string.
        defaultName = t.substr(t.rfind('/') + 1);
    }
    std::string name = forcedName ? *forcedName : ctx.Read<std::string>(node, "name", defaultName);
    // Paths join names with "/", so a slash inside a name would make references to the object
    // ambiguous.
    if (name.empty() || name.find('/') != std::string::npos)
        ctx.Fail("name", "a name must be non-empty and without \"/\"");
    // Paths count from the file's root, whose own path is empty: a child "Arm" of the root is
    // "Arm", and its child "Hand" is "Arm/Hand".
    const std::string path = fileRoot ? std::string() : Join(parentPath, name);
    ctx.SetPlace(path, "");
    for (auto it = node.begin(); it != node.end(); ++it)
        if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), it.key()) == std::end(kObjectKeys))
            ctx.Fail(it.key(), "unknown field");

    if (nestedPath != node.end()) return BuildNested(node, parent, ctx, name, path, fileRoot);

    GameObject& go = m_engine.CreateGameObject(name, parent);
    // Recorded before anything that can throw for this object, so that Discard finds it even when
    // half built.
    m_made.push_back(&go);
    // A template has one root, while a scene has many, each without a parent. Other nodes are
    // reached through their root and aren't registered.
    if (fileRoot)
        ctx.SetRoot(&go);
    else if (!parent)
        ctx.AddRoot(go);
    ApplyProperties(go, node, ctx);
    AddComponentsAndChildren(go, node, ctx, path);
    // Components and children have moved the place, so it is set back before "active" is read, or
    // an error there would name the wrong object.
    ctx.SetPlace(path, "");
    if (!ctx.Read<bool>(node, "active", true)) go.SetActive(false);
    return go;
}

// Builds the named template with a context of its own, then treats the resulting root as an
// ordinary node of the outer file. BuildNode has already recorded the object in m_made.
GameObject& TemplateBuilder::BuildNested(const Json& node, Transform* parent, TemplateContext& ctx,
                                         const std::string& name, const std::string& path, bool fileRoot) {
    const std::string templatePath = ctx.Require<std::string>(node, "template");
    // With A open and B nested in it, a node in B that names A stops here instead of recursing
    // without end. The test compares the path text exactly.
    if (std::find(m_templateStack.begin(), m_templateStack.end(), templatePath) != m_templateStack.end())
        ctx.Fail("template", fmt::format("template \"{}\" contains itself", templatePath));
    std::shared_ptr<const Template> nested = LoadNested(templatePath);
    if (!nested) ctx.Fail("template", fmt::format("template \"{}\" couldn't be loaded", templatePath));

    // Held through a pointer so that its address survives growth of the vector: queued references
    // keep a raw pointer to their context.
    m_nestedContexts.push_back(std::make_unique<TemplateContext>(m_engine, nested->GetFile()));
    TemplateContext& inner = *m_nestedContexts.back();
    // References from the inner file join the outer queue, so they run after the outer file's
    // overrides and extra children are in place.
    inner.ShareDeferred(ctx);
    m_templateStack.push_back(templatePath);
    GameObject& go = BuildNode(nested->GetRoot(), parent, inner, "", true, &name);
    // Closed again, so the same template may appear many times side by side; only nesting within
    // itself is refused.
    m_templateStack.pop_back();

    // The copy takes the outer file's place: its overrides, extra components and children.
    ctx.SetPlace(path, "");
    if (fileRoot)
        ctx.SetRoot(&go);
    else if (!parent)
        ctx.AddRoot(go);
    ApplyProperties(go, node, ctx);
    AddComponentsAndChildren(go, node, ctx, path);
    ctx.SetPlace(path, "");
    // Both values count here, unlike in BuildNode: the template may have switched its root off,
    // and "active": true switches the copy on. Without the field the template's state stands.
    if (ctx.Has(node, "active")) go.SetActive(ctx.Read<bool>(node, "active", true));
    return go;
}

// Sets only the fields that the node has. On a nested copy, the absent ones keep the values its
// template gave them.
void TemplateBuilder::ApplyProperties(GameObject& go, const Json& node, TemplateContext& ctx) {
    if (ctx.Has(node, "layer")) {
        const int layer = ctx.Read<int>(node, "layer", 0);
        if (layer < 0 || layer > 15) ctx.Fail("layer", fmt::format("a layer is 0 to 15, got {}", layer));
        go.SetLayer(layer);
    }
    if (ctx.Has(node, "tag")) go.SetTag(ctx.Read<std::string>(node, "tag", "Untagged"));
    Transform& t = go.GetTransform();
    // Two numbers are enough: [3, 4] takes z from the fallback and gives (3, 4, 0).
    if (ctx.Has(node, "position")) t.SetLocalPosition(ctx.ReadVec3(node, "position", {0, 0, 0}));
    if (const auto it = node.find("rotation"); it != node.end()) {
        // A bare number turns about z, the only turn most 2D objects need.
        if (it->is_number())
            t.SetLocalEulerAngles({0, 0, ctx.Read<float>(node, "rotation", 0)});
        else
            t.SetLocalEulerAngles(ctx.ReadVec3(node, "rotation", {0, 0, 0}));
    }
    // A bare 2 scales evenly to (2, 2, 2), while [2, 3] gets its z from the fallback and gives (2,
    // 3, 1).
    if (const auto it = node.find("scale"); it != node.end()) {
        if (it->is_number())
            t.SetLocalScale(glm::vec3(ctx.Read<float>(node, "scale", 1)));
        else
            t.SetLocalScale(ctx.ReadVec3(node, "scale", {1, 1, 1}));
    }
}

// Adds the components in file order, then the children. A factory therefore runs before this
// node's own children exist, which is why object references have to be deferred.
void TemplateBuilder::AddComponentsAndChildren(GameObject& go, const Json& node, TemplateContext& ctx,
                                               const std::string& path) {
    if (const auto it = node.find("components"); it != node.end()) {
        if (!it->is_array())
            ctx.Fail("components", "expected an array, got " + TemplateContext::Describe(*it));
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& entry = (*it)[i];
            // Named only for an error.
            const auto slot = [i] { return fmt::format("components[{}]", i); };
            // Clears the previous component's type, so that a malformed entry isn't blamed on the
            // component before it.
            ctx.SetPlace(path, "");
            if (!entry.is_object())
                ctx.Fail(slot(), "expected an object, got " + TemplateContext::Describe(entry));
            const auto type = entry.find("type");
            if (type == entry.end() || !type->is_string() || type->get_ref<const std::string&>().empty())
                ctx.Fail(slot(), "a component needs a \"type\" name");
            ctx.SetComponentType(type->get_ref<const std::string&>());
            const ComponentRegistry::Factory* factory = m_registry.Find(ctx.GetComponentType());
            if (!factory) ctx.Fail("", "unknown component type");
            // A TemplateError already carries its place and passes through unchanged; another
            // standard exception gets file, object and component added by Fail.
            try {
                (*factory)(go, entry, ctx);
            } catch (const TemplateError&) {
                throw;
            } catch (const std::exception& e) {
                ctx.Fail("", e.what());
            }
        }
    }
    if (const auto it = node.find("children"); it != node.end()) {
        ctx.SetPlace(path, "");
        if (!it->is_array()) ctx.Fail("children", "expected an array, got " + TemplateContext::Describe(*it));
        for (const Json& child : *it) BuildNode(child, &go.GetTransform(), ctx, path, false, nullptr);
    }
}

// Prefers the library, which keeps loaded templates. Without one it asks Resources directly and
// registers the loader on first need; a null result becomes an error in BuildNested.
std::shared_ptr<const Template> TemplateBuilder::LoadNested(const std::string& path) {
    if (m_library) return m_library->Get(path);
    Resources* resources = m_engine.GetSystem<Resources>();
    if (!resources) return nullptr;
    if (!resources->HasLoader<Template>()) RegisterTemplateLoader(*resources);
    return resources->Load<Template>(path);
}

void TemplateBuilder::Discard(Transform* externalParent) {
    // Only the tops of what was made: their children go with them. Deactivating first keeps
    // every component of the tree from waking when the caller's batch closes.
    for (GameObject* go : m_made) {
        // For a recorded Boss with a child Gun, only Boss has the outside parent; Gun's parent is
        // Boss, so it is skipped. Children are still read after their top was passed to Destroy,
        // so the objects must stay in memory until this loop ends.
        Transform* parent = go->GetTransform().GetParent();
        if (parent != externalParent) continue;
        go->SetActive(false);
        go->GetTransform().SetParent(nullptr, false);
        m_engine.Destroy(go);
    }
    m_made.clear();
}

}  // namespace engine
