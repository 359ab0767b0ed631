/*
 * Finds the folder of packaged assets: the one the caller names, or else the first default place
 * that exists. A named folder must hold a Resources folder and its verdict is final: when it does
 * not fit, the reason is logged and the defaults are not tried. Without one, the executable's own
 * folder, read from /proc, gives two candidates that are tested in order. Failure is an empty
 * optional after an error line, so a caller need not log it again.
 */
#include "engine/platform/AssetsLocator.h"

#include "engine/core/Log.h"

#include <string>
#include <system_error>

namespace engine {
namespace {

bool IsFolder(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_directory(p, ec);
}

}  // namespace

std::filesystem::path AssetsLocator::ExecutableDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : exe.parent_path();
}

std::vector<std::filesystem::path> AssetsLocator::Candidates(const std::filesystem::path& executableDir) {
    if (executableDir.empty()) return {};
    // An executable in /opt/game/bin gives /opt/game/bin/assets and then
    // /opt/game/share/inkguard/assets; the ".." is folded as text, without looking at the disk.
    return {executableDir / "assets",
            (executableDir / ".." / "share" / "inkguard" / "assets").lexically_normal()};
}

std::optional<std::filesystem::path> AssetsLocator::Locate(const std::filesystem::path& explicitDir) {
    // The executable's folder is looked up only when it is needed: with an explicit folder, the
    // empty path passed here is not used.
    return Locate(explicitDir, explicitDir.empty() ? ExecutableDir() : std::filesystem::path{});
}

std::optional<std::filesystem::path> AssetsLocator::Locate(const std::filesystem::path& explicitDir,
                                                           const std::filesystem::path& executableDir) {
    if (!explicitDir.empty()) {
        std::error_code ec;
        const auto type = std::filesystem::status(explicitDir, ec).type();
        if (type == std::filesystem::file_type::not_found) {
            Log::ErrorF("The assets folder {} does not exist", explicitDir.string());
        } else if (type != std::filesystem::file_type::directory) {
            Log::ErrorF("The assets folder {} is a file, not a folder; pass the folder that holds Resources/",
                        explicitDir.string());
        } else if (!IsFolder(explicitDir / "Resources")) {
            Log::ErrorF("The assets folder {} has no Resources/ folder in it; pass the folder that holds it",
                        explicitDir.string());
        } else {
            return explicitDir;
        }
        return std::nullopt;
    }
    auto candidates = Candidates(executableDir);
    std::string tried;
    for (const auto& c : candidates) {
        if (IsFolder(c)) return c;
        if (!tried.empty()) tried += ", ";
        tried += c.string();
    }
    if (executableDir.empty()) {
        Log::Error("No assets folder found: the executable's folder is unknown; pass --assets DIR");
    } else {
        Log::ErrorF("No assets folder found; tried {}; pass --assets DIR", tried);
    }
    return std::nullopt;
}

}  // namespace engine
