/*
 * Resolves paths against a root folder, tests for regular files and reads them as text, throwing
 * when a read fails. With an empty root, a path is used as given.
 */
#include "engine/platform/FileSystem.h"

#include "FileText.h"

#include <stdexcept>
#include <system_error>

namespace engine {

std::filesystem::path FileSystem::Resolve(std::string_view relativePath) const {
    std::filesystem::path p{std::string(relativePath)};
    return m_root.empty() ? p : m_root / p;
}

bool FileSystem::Exists(std::string_view relativePath) const {
    if (relativePath.empty()) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(Resolve(relativePath), ec);
}

std::string FileSystem::ReadAllText(std::string_view relativePath) const {
    std::filesystem::path file = Resolve(relativePath);
    std::string text;
    std::string error;
    // An empty path would resolve to the root itself; naming the cause here tells more than a
    // failed read of a folder.
    if (relativePath.empty()) error = "the path is empty";
    if (!error.empty() || !detail::ReadFileText(file, text, error)) {
        throw std::runtime_error("cannot read " + file.string() + ": " + error);
    }
    return text;
}

}  // namespace engine
