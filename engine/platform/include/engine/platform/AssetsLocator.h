#pragma once
// Finds the packaged assets folder from any working directory: an explicit folder (--assets),
// else assets/ beside the executable, else <prefix>/share/inkguard/assets for an installed
// executable in <prefix>/bin.

#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

class AssetsLocator {
public:
    // An explicit folder that does not exist is an error of its own: it is never silently
    // replaced by another one. Logs every place tried when nothing is found.
    static std::optional<std::filesystem::path> Locate(const std::filesystem::path& explicitDir = {});
    static std::optional<std::filesystem::path> Locate(const std::filesystem::path& explicitDir,
                                                       const std::filesystem::path& executableDir);

    // The places tried without an explicit folder, in order.
    static std::vector<std::filesystem::path> Candidates(const std::filesystem::path& executableDir);

    // The folder of the running executable (from /proc/self/exe); empty if unknown.
    static std::filesystem::path ExecutableDir();
};

}  // namespace engine
