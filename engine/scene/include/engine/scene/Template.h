#pragma once
// A template: one object tree stored as JSON ("<path>.json" under assets/Resources), copied
// into the scene by Instantiate. Loaded resources are shared and never changed.
//
// An object is {"name", "active", "layer", "tag", "position", "rotation" (Euler degrees),
// "scale", "components": [{"type": "<TypeName>", ...fields}], "children": [...]}; an object may
// instead copy another template in place ({"template": "Prefabs/Props/crate", ...overrides}).

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Resources;

class Template {
public:
    // `resourcePath` is the path the game names it by ("Prefabs/Props/crate"). Throws TemplateError
    // naming the file when the text is not JSON or its top level is not an object.
    static std::shared_ptr<Template> Parse(std::string resourcePath, std::string_view text);
    // The same over a value already read; throws TemplateError when it is not an object.
    static std::shared_ptr<Template> FromRoot(std::string resourcePath, nlohmann::json root);

    const std::string& GetPath() const { return m_path; }
    // The last part of the path: copies are named after it, followed by "(Clone)".
    const std::string& GetName() const { return m_name; }
    // The file as error messages name it ("Prefabs/Props/crate.json").
    const std::string& GetFile() const { return m_file; }
    const nlohmann::json& GetRoot() const { return m_root; }

private:
    std::string m_path;
    std::string m_name;
    std::string m_file;
    nlohmann::json m_root;
};

// Lets Resources::Load<Template>(path) read "<path>.json". A file that is not a valid template
// is logged with its fault and loads as empty.
void RegisterTemplateLoader(Resources& resources);

// "Prefabs/Props/crate" for <resourcesDir>/Prefabs/Props/crate.json.
std::string ResourcePathOf(const std::filesystem::path& file, const std::filesystem::path& resourcesDir);

}  // namespace engine
