/*
 * Turns JSON into Template objects and teaches Resources to load them. Both ways in, Parse for
 * text in memory and the registered loader for files, end in FromRoot, which sets the names and
 * checks the top level. Faults travel as TemplateError; Parse lets them reach its caller, while
 * the loader logs them and returns null.
 */
#include "engine/scene/Template.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TextAsset.h"
#include "engine/scene/JsonResource.h"
#include "engine/scene/TemplateError.h"

namespace engine {

namespace {

std::string FileOf(const std::string& resourcePath) {
    return resourcePath + ".json";
}

}  // namespace

std::shared_ptr<Template> Template::Parse(std::string resourcePath, std::string_view text) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // A parse fault, or a number past a double's range (nlohmann's out_of_range).
        throw TemplateError(fmt::format("{}: not valid JSON: {}", FileOf(resourcePath), e.what()));
    }
    return FromRoot(std::move(resourcePath), std::move(root));
}

std::shared_ptr<Template> Template::FromRoot(std::string resourcePath, nlohmann::json root) {
    auto t = std::make_shared<Template>();
    t->m_path = std::move(resourcePath);
    // "UI/Button" gets the name "Button"; a path with no slash is its own name.
    const size_t slash = t->m_path.rfind('/');
    t->m_name = slash == std::string::npos ? t->m_path : t->m_path.substr(slash + 1);
    t->m_file = FileOf(t->m_path);
    t->m_root = std::move(root);
    if (!t->m_root.is_object())
        throw TemplateError(fmt::format("{}: the top level must be an object", t->m_file));
    return t;
}

// "Res/UI/Button.json" under "Res" becomes "UI/Button". With no relative path between the two,
// only the file name is used. The generic form has forward slashes on every platform, which the
// name search in FromRoot relies on.
std::string ResourcePathOf(const std::filesystem::path& file, const std::filesystem::path& resourcesDir) {
    std::filesystem::path rel = file.lexically_relative(resourcesDir);
    if (rel.empty()) rel = file.filename();
    rel.replace_extension();
    return rel.generic_string();
}

void RegisterTemplateLoader(Resources& resources) {
    resources.RegisterLoader<Template>(
        {".json"},
        [dir = resources.ResourcesDir(),
         assets = resources.AssetsDir()](const std::filesystem::path& file) -> std::shared_ptr<Template> {
            auto text = TextAsset::LoadFromFile(file);
            if (!text) return nullptr;
            try {
                nlohmann::json root;
                try {
                    root = ReadJsonResource(*text, assets);
                } catch (const nlohmann::json::exception& e) {
                    // Rethrown as a TemplateError so that the outer handler logs it like a fault
                    // from FromRoot.
                    throw TemplateError(
                        fmt::format("{}: not valid JSON: {}", FileOf(ResourcePathOf(file, dir)), e.what()));
                }
                return Template::FromRoot(ResourcePathOf(file, dir), std::move(root));
            } catch (const TemplateError& e) {
                Log::Error(e.what());
                return nullptr;
            }
        });
}

}  // namespace engine
