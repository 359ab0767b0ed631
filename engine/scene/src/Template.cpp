#include "engine/scene/Template.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TextAsset.h"
#include "engine/scene/TemplateError.h"

namespace engine {

std::shared_ptr<Template> Template::Parse(std::string resourcePath, std::string_view text) {
    auto t = std::make_shared<Template>();
    t->m_path = std::move(resourcePath);
    const size_t slash = t->m_path.rfind('/');
    t->m_name = slash == std::string::npos ? t->m_path : t->m_path.substr(slash + 1);
    t->m_file = t->m_path + ".json";
    try {
        t->m_root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // A parse fault, or a number past a double's range (nlohmann's out_of_range).
        throw TemplateError(fmt::format("{}: not valid JSON: {}", t->m_file, e.what()));
    }
    if (!t->m_root.is_object())
        throw TemplateError(fmt::format("{}: the top level must be an object", t->m_file));
    return t;
}

std::string ResourcePathOf(const std::filesystem::path& file, const std::filesystem::path& resourcesDir) {
    std::filesystem::path rel = file.lexically_relative(resourcesDir);
    if (rel.empty()) rel = file.filename();
    rel.replace_extension();
    return rel.generic_string();
}

void RegisterTemplateLoader(Resources& resources) {
    resources.RegisterLoader<Template>(
        {".json"},
        [dir = resources.ResourcesDir()](const std::filesystem::path& file) -> std::shared_ptr<Template> {
            auto text = TextAsset::LoadFromFile(file);
            if (!text) return nullptr;
            try {
                return Template::Parse(ResourcePathOf(file, dir), text->text);
            } catch (const TemplateError& e) {
                Log::Error(e.what());
                return nullptr;
            }
        });
}

}  // namespace engine
