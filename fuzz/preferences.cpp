// Feeds arbitrary bytes to the preferences as the file a player's data folder holds: loading
// must never crash, whatever the file says, and what loads must read back and save again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("inkguard-fuzz-prefs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;  // the damaged-file reports are expected here
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec))
        std::filesystem::remove_all(entry.path(), ec);
    {
        std::ofstream out(Folder() / std::string(engine::Preferences::kFileName), std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Preferences prefs(Folder());
    (void)prefs.GetInt("SV_Level", 1);
    (void)prefs.HasKey("SV_Gold");
    prefs.SetInt("SV_Gold", prefs.GetInt("SV_Gold", 0) + 1);
    engine::Preferences again(Folder());
    if (again.GetInt("SV_Gold", -1) != prefs.GetInt("SV_Gold", -2)) std::abort();
    return 0;
}
