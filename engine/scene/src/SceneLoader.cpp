/*
 * Lets the scene manager build scenes from JSON files under "Scenes/". InstallSceneLoader puts the
 * template loader and library in place and gives the manager two callbacks, one to build a scene
 * and one to tell whether it exists. The build loads the text, reads it as JSON and passes the
 * root objects to TemplateBuilder; JSON and build errors are logged and come back as false.
 */
#include "engine/scene/SceneLoader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "TemplateBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TextAsset.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/JsonResource.h"
#include "engine/scene/TemplateLibrary.h"

namespace engine {

void InstallSceneLoader(Engine& engine) {
    // A Template loader or a TemplateLibrary that is already there is kept, so the caller can
    // install its own first.
    if (Resources* resources = engine.GetSystem<Resources>(); resources && !resources->HasLoader<Template>())
        RegisterTemplateLoader(*resources);
    if (!engine.GetSystem<TemplateLibrary>()) engine.EmplaceSystem<TemplateLibrary>();
    engine.GetSceneManager().SetSceneBuilder(&BuildSceneFromAsset);
    // An unknown scene is refused before the current one is torn down.
    engine.GetSceneManager().SetSceneExists([&engine](const std::string& name) {
        const Resources* resources = engine.GetSystem<Resources>();
        return resources && !resources->Find<Template>("Scenes/" + name).empty();
    });
}

bool BuildSceneFromAsset(Engine& engine, const std::string& name) {
    Resources* resources = engine.GetSystem<Resources>();
    const ComponentRegistry* registry = engine.GetSystem<ComponentRegistry>();
    if (!resources || !registry) {
        Log::ErrorF("Scene \"{}\" couldn't be built: the engine needs Resources and a ComponentRegistry",
                    name);
        return false;
    }
    const std::string path = "Scenes/" + name;
    std::shared_ptr<const TextAsset> text = resources->Load<TextAsset>(path);
    if (!text) return false;

    // Only for messages: "Main" is loaded as "Scenes/Main" but reported as "Scenes/Main.json".
    const std::string file = path + ".json";
    nlohmann::json roots;
    try {
        roots = ReadJsonResource(*text, resources->AssetsDir());
    } catch (const nlohmann::json::exception& e) {  // a parse fault, or a number out of range
        Log::ErrorF("Scene \"{}\" couldn't be built: {}: not valid JSON: {}", name, file, e.what());
        return false;
    }
    // The builder needs this batch open while it makes objects. A failed build takes its objects
    // down before the exception gets here, so the batch closes without them.
    Engine::ConstructionBatch batch(engine);
    TemplateBuilder builder(engine, *registry, engine.GetSystem<TemplateLibrary>());
    try {
        builder.BuildScene(roots, file);
    } catch (const std::exception& e) {
        Log::ErrorF("Scene \"{}\" couldn't be built: {}", name, e.what());
        return false;
    }
    return true;
}

}  // namespace engine
