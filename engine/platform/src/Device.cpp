#include "engine/platform/Device.h"

#include "FileText.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Platform.h"

#include <array>
#include <cstdint>
#include <system_error>

namespace engine {
namespace {

std::string_view TrimLine(std::string_view s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string Device::MakeId() {
    std::array<uint8_t, 16> bytes{};
    FillSecureRandom(bytes.data(), bytes.size());
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(kIdLength);
    for (uint8_t b : bytes) {
        id += kHex[b >> 4];
        id += kHex[b & 0xF];
    }
    return id;
}

bool Device::IsValidId(std::string_view id) {
    if (id.size() != kIdLength) return false;
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

Device::Device() : Device(DataFolder::Resolve()) {}

Device::Device(std::filesystem::path dataDir) {
    const std::filesystem::path file = dataDir / kIdFileName;
    AtomicFile::RemoveStaleTemps(file);

    std::error_code ec;
    const bool present = std::filesystem::exists(std::filesystem::symlink_status(file, ec));
    if (present) {
        std::string text;
        std::string error;
        if (detail::ReadFileText(file, text, error)) {
            std::string_view id = TrimLine(text);
            if (IsValidId(id)) {
                m_id = std::string(id);
                return;
            }
            error = text.empty() ? "it is empty" : "it holds no 32-digit hex identifier";
        }
        std::string asideError;
        auto aside = AtomicFile::KeepAside(file, &asideError);
        Log::ErrorF("Device identifier file {} is damaged: {}; making a new identifier (old file {})",
                    file.string(), error, aside ? "kept as " + aside->string() : "not kept: " + asideError);
        if (!aside) {
            // Without the old file out of the way, this run uses an identifier of its own only.
            m_id = MakeId();
            return;
        }
    }

    m_id = MakeId();
    std::string error;
    if (!AtomicFile::Write(file, m_id + "\n", &error)) {
        Log::ErrorF("Device identifier not saved to {}: {}; it will change on the next run", file.string(),
                    error);
    }
}

}  // namespace engine
