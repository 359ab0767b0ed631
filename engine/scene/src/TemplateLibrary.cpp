/*
 * Keeps loaded templates by resource path, so that repeated requests share one parsed copy. Get
 * answers from the cache first and goes to Resources only on a miss, registering the template
 * loader if needed; Add puts in a template made elsewhere.
 */
#include "engine/scene/TemplateLibrary.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace engine {

std::shared_ptr<const Template> TemplateLibrary::Get(std::string_view path) {
    if (auto it = m_cache.find(path); it != m_cache.end()) return it->second;
    Resources* resources = m_engine ? m_engine->GetSystem<Resources>() : nullptr;
    if (!resources) {
        Log::ErrorF("Template \"{}\" couldn't be loaded: the engine has no Resources system", path);
        return nullptr;
    }
    if (!resources->HasLoader<Template>()) RegisterTemplateLoader(*resources);
    // Misses are not kept: a template added to the folder later (tools) is found.
    std::shared_ptr<const Template> loaded = resources->Load<Template>(path);
    if (loaded) m_cache.emplace(std::string(path), loaded);
    return loaded;
}

void TemplateLibrary::Add(std::shared_ptr<const Template> tmpl) {
    if (!tmpl) return;
    // Replaces an entry with the same path. Trees already built aren't changed, and holders of the
    // old template keep it alive through their own pointer.
    m_cache[tmpl->GetPath()] = std::move(tmpl);
}

}  // namespace engine
