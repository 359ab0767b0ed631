#pragma once
// Where the user's data lives: an explicit folder (--data-dir) wins, else the XDG data home
// ($XDG_DATA_HOME/inkguard, or ~/.local/share/inkguard).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
public:
    // Reads one environment variable; empty when it is not set.
    using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;

    static constexpr std::string_view kAppFolder = "inkguard";

    // The folder is only named here; writers create it when they first store something.
    static std::filesystem::path Resolve(const std::filesystem::path& explicitDir = {});
    static std::filesystem::path Resolve(const std::filesystem::path& explicitDir, const EnvLookup& env);

    // Creates the folder and its parents; logs and returns false when that fails.
    static bool Ensure(const std::filesystem::path& dir);

    // A new, empty folder of its own (inkguard-run-XXXXXX) under TemporaryBase(), for runs that
    // must not touch the user's data; nullopt (logged) when none can be made.
    static std::optional<std::filesystem::path> MakeTemporary();
    // Where throwaway folders go: $TMPDIR when it is set; else `memoryFolder` when it is a folder we
    // may write in
    // (nothing in a throwaway folder outlives its run, and there making its files costs the disk
    // nothing); else the system's temporary folder.
    static constexpr std::string_view kMemoryFolder = "/dev/shm";
    static std::filesystem::path TemporaryBase(const EnvLookup& env,
                                               const std::filesystem::path& memoryFolder = kMemoryFolder);
};

}  // namespace engine
