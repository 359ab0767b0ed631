/*
 * Decides where the game keeps its data and makes the folders for it. Resolve only picks a path,
 * in the order explicit folder, XDG_DATA_HOME, HOME, password database and last the current
 * folder; creating it is left to Ensure. The environment comes through a lookup function, so the
 * same rules work on the process's variables or on others passed in. MakeTemporary stands apart:
 * it creates a new, uniquely named folder and returns its path, and nothing here removes that
 * folder again.
 */
#include "engine/platform/DataFolder.h"
#include "engine/core/EchoText.h"

#include "engine/core/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace engine {
namespace {

std::optional<std::string> ProcessEnv(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::optional<std::string> PasswdHome() {
    // sysconf gives -1 when the system names no size, and 16384 bytes are used then. getpwuid_r
    // puts the strings of the entry into this buffer, so pw_dir is copied into a string before the
    // buffer goes away.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr || found->pw_dir[0] == '\0') {
        return std::nullopt;
    }
    return std::string(found->pw_dir);
}

}  // namespace

std::filesystem::path DataFolder::Resolve(const std::filesystem::path& explicitDir) {
    return Resolve(explicitDir, ProcessEnv);
}

std::filesystem::path DataFolder::Resolve(const std::filesystem::path& explicitDir, const EnvLookup& env) {
    if (!explicitDir.empty()) return explicitDir;

    // XDG asks to ignore a relative XDG_DATA_HOME.
    if (auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty() && std::filesystem::path(*xdg).is_absolute()) {
        return std::filesystem::path(*xdg) / kAppFolder;
    }
    auto home = env("HOME");
    if (!home || home->empty()) home = PasswdHome();
    if (home && !home->empty()) return std::filesystem::path(*home) / ".local" / "share" / kAppFolder;

    std::filesystem::path fallback = std::filesystem::path(".") / kAppFolder;
    Log::ErrorF("No home folder is known (HOME and XDG_DATA_HOME are unset); keeping data in {}",
                fallback.string());
    return fallback;
}

bool DataFolder::Ensure(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        Log::ErrorF("Cannot create the data folder {}: {}", dir.string(),
                    ec ? ec.message() : std::string("not a folder"));
        return false;
    }
    return true;
}

std::filesystem::path DataFolder::TemporaryBase(const EnvLookup& env,
                                                const std::filesystem::path& memoryFolder) {
    std::error_code ec;
    if (auto tmpdir = env("TMPDIR"); tmpdir && !tmpdir->empty()) return *tmpdir;
    // Creating files in a folder takes both write and search permission on it; a memory folder
    // that lacks either is passed over for the system's temporary folder.
    if (!memoryFolder.empty() && std::filesystem::is_directory(memoryFolder, ec) &&
        ::access(memoryFolder.c_str(), W_OK | X_OK) == 0)
        return memoryFolder;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    return ec ? std::filesystem::path("/tmp") : base;
}

std::optional<std::filesystem::path> DataFolder::MakeTemporary() {
    const std::filesystem::path base = TemporaryBase(ProcessEnv);
    std::string pattern = (base / "inkguard-run-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs a writable buffer that ends in NUL; the
    // finished name is read back from the same buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
        Log::ErrorF("Cannot make a temporary data folder in {}: {}", base.string(), SystemReason(errno));
        return std::nullopt;
    }
    return std::filesystem::path(name.data());
}

}  // namespace engine
