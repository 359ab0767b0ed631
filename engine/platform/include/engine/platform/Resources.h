#pragma once
// Packaged resources by the path the game names them ("Prefabs/Props/crate", "Sound/music",
// "Tables/Items"), relative to <assets>/Resources; the file extension is the loader's
// business. Each asset type has one loader with its extensions, tried in order.
//
// Loads hand out shared_ptr<const T>: one loaded resource is shared by every user (the asset
// cache keeps it for the run), so nobody may change it under the others.
//
// Resource paths may come from data tables, so a path that is absolute or has a ".." part is
// refused with an error: nothing outside the resources folder can be read. A resource that is
// simply missing yields empty without a log line; the caller decides how to report it.

#include "engine/core/EngineSystem.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Resources : public EngineSystem {
public:
    template <class T>
    using LoaderFn = std::function<std::shared_ptr<T>(const std::filesystem::path& file)>;

    static constexpr std::string_view kResourcesFolder = "Resources";

    // `assetsDir` is the packaged assets folder (see AssetsLocator). The text loader
    // (TextAsset: ".json", ".txt") is registered here.
    explicit Resources(std::filesystem::path assetsDir);

    // Replaces any earlier loader of T. Extensions include their dot: {".json", ".txt"}.
    template <class T>
    void RegisterLoader(std::vector<std::string> extensions, LoaderFn<T> load) {
        Loader entry;
        entry.extensions = std::move(extensions);
        entry.load = [load =
                          std::move(load)](const std::filesystem::path& file) -> std::shared_ptr<const void> {
            return load(file);
        };
        m_loaders[std::type_index(typeid(T))] = std::move(entry);
    }

    template <class T>
    bool HasLoader() const {
        return m_loaders.count(std::type_index(typeid(T))) > 0;
    }

    // The first extension whose file exists is loaded; empty when none exists, when the loader
    // fails, or when no loader of T is registered (logged).
    template <class T>
    std::shared_ptr<const T> Load(std::string_view path) const {
        return std::static_pointer_cast<const T>(
            LoadErased(std::type_index(typeid(T)), typeid(T).name(), path));
    }

    // The file a Load<T> of `path` would read, or empty.
    template <class T>
    std::filesystem::path Find(std::string_view path) const {
        return FindErased(std::type_index(typeid(T)), typeid(T).name(), path);
    }

    const std::filesystem::path& AssetsDir() const { return m_assetsDir; }
    const std::filesystem::path& ResourcesDir() const { return m_resourcesDir; }

    // False for empty paths, absolute paths, paths with a ".." part or a NUL byte.
    static bool IsSafePath(std::string_view path);

private:
    struct Loader {
        std::vector<std::string> extensions;
        std::function<std::shared_ptr<const void>(const std::filesystem::path&)> load;
    };

    std::shared_ptr<const void> LoadErased(std::type_index type, const char* typeName,
                                           std::string_view path) const;
    std::filesystem::path FindErased(std::type_index type, const char* typeName, std::string_view path) const;
    const Loader* FindLoader(std::type_index type, const char* typeName) const;

    std::filesystem::path m_assetsDir;
    std::filesystem::path m_resourcesDir;
    std::unordered_map<std::type_index, Loader> m_loaders;
};

}  // namespace engine
