#pragma once
// Facts about this install and device: a unique identifier made once per install and kept in
// the data folder, and the local date and time.

#include "engine/core/EngineSystem.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/LocalDateTime.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Device : public EngineSystem {
public:
    static constexpr std::string_view kIdFileName = "device-id";
    static constexpr size_t kIdLength = 32;  // 128 bits as lower-case hex

    // Uses DataFolder::Resolve(): the XDG data home.
    Device();
    // Reads the identifier from `dataDir`, or makes and stores a new one. A damaged or empty
    // identifier file is reported, kept aside and replaced. A throwaway folder may take the new
    // identifier unsynced (see AtomicFile::Durability). When another process keeps the file's
    // lock past the wait's deadline, a stored identifier is still read; without one the run uses
    // an identifier of its own and stores nothing.
    explicit Device(std::filesystem::path dataDir,
                    AtomicFile::Durability durability = AtomicFile::Durability::Synced,
                    AtomicFile::LockWait lockWait = {});

    const std::string& UniqueIdentifier() const { return m_id; }
    LocalDateTime LocalNow() const { return LocalDateTime::Now(); }

    static bool IsValidId(std::string_view id);
    // 128 bits from the operating system's random source, as hex.
    static std::string MakeId();

private:
    std::string m_id;
};

}  // namespace engine
