/*
 * Builds a copy of a template through TemplateBuilder, turning a missing registry or an exception
 * thrown during the build into a logged error and a null result.
 */
#include "engine/scene/Instantiate.h"

#include "TemplateBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateLibrary.h"

namespace engine {

GameObject* Instantiate(Engine& engine, const Template& tmpl, Transform* parent) {
    const ComponentRegistry* registry = engine.GetSystem<ComponentRegistry>();
    if (!registry) {
        Log::ErrorF("Template \"{}\" couldn't be instantiated: the engine has no ComponentRegistry",
                    tmpl.GetPath());
        return nullptr;
    }
    // Declared before the builder and outside the try, so it outlives both the build and the
    // handling of a failure, and ends as the function returns.
    Engine::ConstructionBatch batch(engine);
    TemplateBuilder builder(engine, *registry, engine.GetSystem<TemplateLibrary>());
    try {
        return &builder.BuildTemplate(tmpl, parent, tmpl.GetName() + "(Clone)");
    } catch (const std::exception& e) {
        Log::ErrorF("Template \"{}\" couldn't be instantiated: {}", tmpl.GetPath(), e.what());
        return nullptr;
    }
}

}  // namespace engine
