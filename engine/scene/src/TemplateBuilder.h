#pragma once
// Builds object trees from template and scene JSON. Every Build either returns the whole tree
// or throws TemplateError after taking down whatever it had made (deactivated, detached and
// destroyed before any of it woke). The caller holds the engine's construction batch open.

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Template.h"
#include "engine/scene/TemplateContext.h"

namespace engine {

class ComponentRegistry;
class Engine;
class GameObject;
class TemplateLibrary;
class Transform;

class TemplateBuilder {
public:
    TemplateBuilder(Engine& engine, const ComponentRegistry& registry, TemplateLibrary* library);

    GameObject& BuildTemplate(const Template& tmpl, Transform* parent, const std::string& rootName);
    // `roots` is the scene file's array of root objects.
    std::vector<GameObject*> BuildScene(const nlohmann::json& roots, const std::string& file);

private:
    GameObject& BuildNode(const nlohmann::json& node, Transform* parent, TemplateContext& ctx,
                          const std::string& parentPath, bool fileRoot, const std::string* forcedName);
    GameObject& BuildNested(const nlohmann::json& node, Transform* parent, TemplateContext& ctx,
                            const std::string& name, const std::string& path, bool fileRoot);
    void ApplyProperties(GameObject& go, const nlohmann::json& node, TemplateContext& ctx);
    void AddComponentsAndChildren(GameObject& go, const nlohmann::json& node, TemplateContext& ctx,
                                  const std::string& path);
    std::shared_ptr<const Template> LoadNested(const std::string& path);
    void Discard(Transform* externalParent);

    Engine& m_engine;
    const ComponentRegistry& m_registry;
    TemplateLibrary* m_library;
    // Contexts of nested templates live until their deferred references have run.
    std::vector<std::unique_ptr<TemplateContext>> m_nestedContexts;
    std::vector<std::string> m_templateStack;
    std::vector<GameObject*> m_made;
};

}  // namespace engine
