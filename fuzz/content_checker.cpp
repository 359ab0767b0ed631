// Feeds arbitrary bytes to the content checker as a Level table (first byte even) or a Role
// table (odd) beside the packaged other one. The checker must list faults, never crash.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "config/ContentChecker.h"
#include "engine/core/Log.h"

#ifndef INKGUARD_ASSETS_DIR
#define INKGUARD_ASSETS_DIR "assets"
#endif

namespace {

namespace fs = std::filesystem;

fs::path Folder() {
    static const fs::path dir = [] {
        auto d = fs::temp_directory_path() / ("inkguard-fuzz-content-" + std::to_string(::getpid()));
        fs::create_directories(d / "ConfigJson");
        return d;
    }();
    return dir;
}

void Write(const fs::path& file, const char* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
}

void CopyPackaged(const char* table) {
    const fs::path from = fs::path(INKGUARD_ASSETS_DIR) / "Resources" / "ConfigJson" / (std::string(table) + ".json");
    std::error_code ec;
    fs::copy_file(from, Folder() / "ConfigJson" / (std::string(table) + ".json"), fs::copy_options::overwrite_existing,
                  ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    engine::LogCapture quiet;
    const bool level = (data[0] & 1) == 0;
    CopyPackaged(level ? "Role" : "Level");
    Write(Folder() / "ConfigJson" / (level ? "Level.json" : "Role.json"), reinterpret_cast<const char*>(data + 1),
          size - 1);
    std::ostringstream out;
    (void)game::CheckContent(Folder().string(), out);
    return 0;
}
