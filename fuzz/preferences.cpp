// Feeds arbitrary bytes to the preferences as the file a player's data folder holds: loading
// must never crash, whatever the file says, and what loads must read back and save again. A
// damaged file is kept aside and replaced at load, so the last check also proves that the
// values kept from it read back.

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

// Memory, where there is a memory file system: a rename over a file on a disk waits for the
// disk, which costs more than everything the preferences do with an input.
std::filesystem::path MakeFolder() {
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    auto d = base / ("inkguard-fuzz-prefs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
}

const std::filesystem::path& Folder() {
    static const std::filesystem::path dir = MakeFolder();
    // Registered after the path exists, so it runs before the path is destroyed.
    static const bool removedAtExit = std::atexit([] {
                                          std::error_code ignored;
                                          std::filesystem::remove_all(Folder(), ignored);
                                      }) == 0;
    (void)removedAtExit;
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
    // Unsynced: waiting for the disk is the cost of a save, not a path through the code.
    engine::Preferences prefs(Folder(), engine::AtomicFile::Durability::Unsynced);
    (void)prefs.GetInt("SV_Level", 1);
    (void)prefs.HasKey("SV_Gold");
    prefs.SetInt("SV_Gold", prefs.GetInt("SV_Gold", 0) + 1);
    engine::Preferences again(Folder(), engine::AtomicFile::Durability::Unsynced);
    if (again.GetInt("SV_Gold", -1) != prefs.GetInt("SV_Gold", -2)) std::abort();
    return 0;
}
