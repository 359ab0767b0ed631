/*
 * Gives the device an identifier that stays the same between runs by keeping it in a file in the
 * data folder. The constructor cleans up stale temporary files, then reads the stored identifier
 * and uses it if valid. Otherwise it makes a random one, and stores it only when the lock was had
 * and the old file is missing or could be moved aside. Each path sets m_id, so a failure to store
 * costs persistence, not the identifier.
 */
#include "engine/platform/Device.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/Platform.h"

#include <array>
#include <cstdint>
#include <system_error>

namespace engine {
namespace {

// Write ends the file with a newline, which must go before the exact length check in IsValidId.
std::string_view TrimLine(std::string_view s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.remove_suffix(1);
    return s;
}

}  // namespace

// Each byte becomes two digits, high half first: 0x3f gives "3f". Sixteen bytes make 32 digits,
// which must equal kIdLength or IsValidId would refuse what was made here.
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

// Lower case only, as MakeId writes it; an identifier with capitals counts as damage and is
// replaced.
bool Device::IsValidId(std::string_view id) {
    if (id.size() != kIdLength) return false;
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

Device::Device() : Device(DataFolder::Resolve()) {}

Device::Device(std::filesystem::path dataDir, AtomicFile::Durability durability,
               AtomicFile::LockWait lockWait) {
    const std::filesystem::path file = dataDir / kIdFileName;
    // False from RemoveStaleTemps means the lock was not had. The file is still read below, so a
    // valid stored identifier is used even then.
    const bool locked = !AtomicFile::RemoveStaleTemps(file, lockWait);

    FileRead read = ReadRegularFile(file);
    if (read.Ok()) {
        std::string_view id = TrimLine(read.text);
        if (IsValidId(id)) {
            m_id = std::string(id);
            return;
        }
    }
    if (locked) {
        // Waiting again for each write would only hang the start: this run keeps its own.
        m_id = MakeId();
        Log::ErrorF(
            "Device identifier file {}: another process holds {}; this run uses an identifier of its "
            "own and stores none",
            file.string(), AtomicFile::LockFileOf(file).string());
        return;
    }
    if (read.status == FileReadStatus::NotARegularFile || read.status == FileReadStatus::Unreadable) {
        // It may hold a good identifier that this run cannot see: leave it for the next.
        m_id = MakeId();
        Log::ErrorF(
            "Device identifier file {} cannot be read: {}; it is left as it is, and this run uses an "
            "identifier of its own",
            file.string(), read.error);
        return;
    }
    // Reaching here with a good read means the text failed IsValidId. A missing file skips this
    // block and goes straight to making the first identifier.
    if (read.Ok()) {
        const std::string error = read.text.empty() ? "it is empty" : "it holds no 32-digit hex identifier";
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
    // m_id is set before the write, so a failed write leaves this run with a usable identifier.
    if (!AtomicFile::Write(file, m_id + "\n", &error, {}, durability, lockWait)) {
        Log::ErrorF("Device identifier not saved to {}: {}; it will change on the next run", file.string(),
                    error);
    }
}

}  // namespace engine
