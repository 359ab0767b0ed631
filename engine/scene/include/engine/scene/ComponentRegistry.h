#pragma once
// Maps component type names, as templates and scenes write them, to factories. Each engine
// module and the game register their own types.

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/EngineSystem.h"

namespace engine {

class Component;
class GameObject;
class TemplateContext;

class ComponentRegistry : public EngineSystem {
public:
    // Adds the component to `target` and reads its fields; throws std::exception with a clear
    // message on a bad field. References to other objects of the same file go through `context`.
    using Factory =
        std::function<Component&(GameObject& target, const nlohmann::json& fields, TemplateContext& context)>;

    void Register(std::string typeName, Factory factory) {
        m_factories[std::move(typeName)] = std::move(factory);
    }
    bool Has(std::string_view typeName) const { return m_factories.find(typeName) != m_factories.end(); }
    const Factory* Find(std::string_view typeName) const {
        auto it = m_factories.find(typeName);
        return it == m_factories.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Factory, std::less<>> m_factories;
};

}  // namespace engine
