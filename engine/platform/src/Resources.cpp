/*
 * Finds and loads resources by type and extensionless path, trying the extensions registered for
 * the type under the resources folder. LoadErased gets its file from FindErased, which checks the
 * path before looking up the loader. A file that is not found gives an empty path, then null,
 * without a log line here; a refused path or an unregistered type is logged.
 */
#include "engine/platform/Resources.h"

#include "engine/core/Log.h"
#include "engine/platform/TextAsset.h"

#include <cxxabi.h>

#include <cstdlib>
#include <system_error>

namespace engine {

// m_resourcesDir is built from m_assetsDir, so m_assetsDir must be declared first in the class.
Resources::Resources(std::filesystem::path assetsDir)
    : m_assetsDir(std::move(assetsDir)), m_resourcesDir(m_assetsDir / kResourcesFolder) {
    RegisterLoader<TextAsset>({".json", ".txt"}, &TextAsset::LoadFromFile);
}

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // For "a/" start reaches size(), where substr still gives a valid empty part.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Whole parts are compared: "a/../b" is refused, "a..b" passes.
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

const Resources::Loader* Resources::FindLoader(std::type_index type, const char* typeName) const {
    auto it = m_loaders.find(type);
    if (it == m_loaders.end()) {
        int status = 0;
        char* readable = abi::__cxa_demangle(typeName, nullptr, nullptr, &status);
        Log::ErrorF("No resource loader is registered for type {}", status == 0 ? readable : typeName);
        // Null after a failed demangle, which free accepts.
        std::free(readable);
        return nullptr;
    }
    return &it->second;
}

std::filesystem::path Resources::FindErased(std::type_index type, const char* typeName,
                                            std::string_view path) const {
    if (!IsSafePath(path)) {
        Log::ErrorF("Resource path \"{}\" refused: it must be relative, without \"..\"", path);
        return {};
    }
    const Loader* loader = FindLoader(type, typeName);
    if (loader == nullptr) return {};
    for (const std::string& ext : loader->extensions) {
        // Appending keeps dots in the name: "level.1" becomes "level.1.json".
        std::filesystem::path file = m_resourcesDir / (std::string(path) + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

std::shared_ptr<const void> Resources::LoadErased(std::type_index type, const char* typeName,
                                                  std::string_view path) const {
    std::filesystem::path file = FindErased(type, typeName, path);
    if (file.empty()) return nullptr;
    // at() finds the entry, since a non-empty file means FindLoader succeeded.
    return m_loaders.at(type).load(file);
}

}  // namespace engine
