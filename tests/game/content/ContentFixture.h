#pragma once
// An engine that builds the packaged templates the way the game does: resources from assets/,
// the engine's component types, and the game's own types (see GameStandIns.h). Tables are read
// straight from assets/Resources/ConfigJson.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "GameStandIns.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Resources.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/TemplateLibrary.h"

namespace game::test {

inline const std::filesystem::path kResourcesDir = std::filesystem::path(INKGUARD_ASSETS_DIR) / "Resources";

inline nlohmann::json ReadTable(const std::string& name) {
    std::ifstream in(kResourcesDir / "ConfigJson" / (name + ".json"));
    EXPECT_TRUE(in) << name << ".json is missing";
    return nlohmann::json::parse(in);
}

// Every template path the Role table names (resources and effects).
inline std::set<std::string> TemplatesNamedByRoles() {
    std::set<std::string> paths;
    for (const auto& role : ReadTable("Role"))
        for (const char* key : {"resource", "hitEffect", "npcHitEffect", "followEffect"})
            if (role.contains(key) && role[key].is_string() && !role[key].get<std::string>().empty()) {
                // "null" on another monster is a harmful hit that shows nothing.
                if (std::string(key) == "npcHitEffect" && role[key].get<std::string>() == "null") continue;
                paths.insert(role[key].get<std::string>());
            }
    return paths;
}

inline const nlohmann::json* FindRole(const nlohmann::json& roles, int id) {
    for (const auto& role : roles)
        if (role.value("id", 0) == id) return &role;
    return nullptr;
}

class ContentFixture : public ::testing::Test {
protected:
    ContentFixture() {
        engine.EmplaceSystem<engine::Screen>();
        auto& resources = engine.EmplaceSystem<engine::Resources>(INKGUARD_ASSETS_DIR);
        engine::Texture::RegisterLoader(resources);
        auto& registry = engine.EmplaceSystem<engine::ComponentRegistry>();
        engine::RegisterRenderComponents(registry);
        engine::RegisterPhysicsComponents(registry);
        RegisterGameComponentsForContent(registry);
        engine.EmplaceSystem<engine::PhysicsWorld>();
        library = &engine.EmplaceSystem<engine::TemplateLibrary>();
    }

    // The copy of the template at `path`, or null (the log says why).
    engine::GameObject* Make(const std::string& path, engine::Transform* parent = nullptr) {
        auto tmpl = library->Get(path);
        if (!tmpl) return nullptr;
        return engine::Instantiate(engine, *tmpl, parent);
    }

    engine::LogCapture log;
    engine::Engine engine;
    engine::TemplateLibrary* library = nullptr;
};

}  // namespace game::test
