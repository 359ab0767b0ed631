#include "engine/platform/SdlBackends.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kModuleFile = "libinkguard-sdl.so";

// The module sits beside the executable; a program of the build tree (a test, a benchmark) finds
// it where the build put it.
std::vector<std::filesystem::path> Candidates() {
    std::vector<std::filesystem::path> paths;
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) paths.push_back(self.parent_path() / kModuleFile);
#ifdef INKGUARD_SDL_MODULE
    paths.emplace_back(INKGUARD_SDL_MODULE);
#endif
    return paths;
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
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) {
            why += (why.empty() ? "" : "; ") + path.string() + " is missing";
            continue;
        }
        // Everything at once: a symbol the game does not provide is said here, not mid-frame.
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* error = ::dlerror();
            why += (why.empty() ? "" : "; ") + std::string(error ? error : path.string());
            continue;
        }
        using Entry = const SdlBackends* (*)();
        auto entry = reinterpret_cast<Entry>(::dlsym(handle, "inkguard_sdl_backends"));
        if (!entry) {
            why += (why.empty() ? "" : "; ") + path.string() + " has no back ends";
            continue;
        }
        m.backends = entry();
        return m.backends;
    }
    Log::ErrorF("cannot load the SDL back ends (window, pictures, sound): {}", why);
    return nullptr;
}

const SdlBackends* LoadedSdlBackends() {
    return TheModule().backends;
}

}  // namespace engine
