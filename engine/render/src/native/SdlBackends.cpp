#include "engine/render/SdlBackends.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SdlHostTable.h"
#include "SdlModuleStamp.h"
#include "engine/core/Log.h"
#include "engine/platform/LibraryFile.h"

namespace engine {
namespace {

constexpr const char* kModuleFile = "libinkguard-sdl.so";

// The module sits beside the executable. A program the build made in a folder of its own (a test,
// a benchmark) finds it where the build put it; a copy of a program anywhere else, the build's
// test folders included, looks only beside itself.
std::vector<std::filesystem::path> Candidates() {
    std::vector<std::filesystem::path> paths;
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) paths.push_back(self.parent_path() / kModuleFile);
#if defined(INKGUARD_SDL_MODULE) && defined(INKGUARD_BUILD_DIR)
    const std::filesystem::path built(INKGUARD_SDL_MODULE);
    const std::filesystem::path fromBuild = self.parent_path().lexically_relative(INKGUARD_BUILD_DIR);
    const bool builtProgram = !ec && !fromBuild.empty() && *fromBuild.begin() != ".." &&
                              *fromBuild.begin() != "." && *fromBuild.begin() != "test-tmp";
    if (builtProgram && built != paths.front()) paths.push_back(built);
#endif
    return paths;
}

// Why the module at `path` cannot be used, or empty with `backends` set.
std::string Open(const std::filesystem::path& path, const SdlBackends*& backends) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return path.string() + " is missing";
    if (std::string fault = CheckLibraryFile(path); !fault.empty()) return path.string() + " " + fault;
    // Everything at once: a symbol the module cannot find is said here, not mid-frame.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = ::dlerror();
        return error ? std::string(error) : path.string() + " cannot be loaded";
    }
    using Entry = decltype(&inkguard_sdl_open);
    auto entry = reinterpret_cast<Entry>(::dlsym(handle, "inkguard_sdl_open"));
    if (!entry) {
        ::dlclose(handle);
        return path.string() + " is not this game's SDL module (it has no inkguard_sdl_open)";
    }
    uint64_t moduleStamp = 0;
    backends = entry(kSdlModuleStamp, &EngineSdlHost(), &moduleStamp);
    if (!backends) {
        ::dlclose(handle);
        return fmt::format(
            "{} was built for another version of the game (its stamp {:016x}, the game's {:016x})",
            path.string(), moduleStamp, kSdlModuleStamp);
    }
    return {};  // kept open for the rest of the process
}

// A loaded library is the process's, once; so is what it hands over.
struct Module {
    bool tried = false;
    const SdlBackends* backends = nullptr;
};
Module& TheModule() {
    static Module module;
    return module;
}

}  // namespace

const SdlBackends* GetSdlBackends() {
    Module& m = TheModule();
    if (m.tried) return m.backends;
    m.tried = true;
    std::string why;
    for (const std::filesystem::path& path : Candidates()) {
        std::string fault = Open(path, m.backends);
        if (fault.empty()) return m.backends;
        why += (why.empty() ? "" : "; ") + fault;
    }
    Log::ErrorF("cannot load the SDL back ends (window, pictures, sound): {}", why);
    return nullptr;
}

const SdlBackends* LoadedSdlBackends() {
    return TheModule().backends;
}

}  // namespace engine
