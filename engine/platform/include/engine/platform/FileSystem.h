#pragma once
// Plain files by a path relative to the working directory (or to a chosen root), for content
// that may be dropped beside the game to override the packaged one.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class FileSystem {
public:
    // Relative to the process's working directory at the time of each call.
    FileSystem() = default;
    explicit FileSystem(std::filesystem::path root) : m_root(std::move(root)) {}

    // True for a regular file (or a link to one); folders do not count.
    bool Exists(std::string_view relativePath) const;
    // The whole file as UTF-8 text without a leading byte-order mark. Throws std::runtime_error
    // naming the file and the reason when it cannot be read.
    std::string ReadAllText(std::string_view relativePath) const;

    std::filesystem::path Resolve(std::string_view relativePath) const;

private:
    std::filesystem::path m_root;
};

}  // namespace engine
