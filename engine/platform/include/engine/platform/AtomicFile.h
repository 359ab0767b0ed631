#pragma once
// Whole-file replacement that a crash or a kill can never leave half-written: the contents go
// to a temporary file in the same folder, are flushed to the disk, and only then renamed over
// the old file. Writes and the sweep of leftovers take an exclusive lock on "<file>.lock", so
// two processes on one data folder never remove each other's temporary file mid-write.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How long a write or a sweep waits for another process's lock: past `tellAfter` the wait is
// logged; past `giveUpAfter` the write fails (and says so) rather than hang behind a holder that
// may never let go (a second copy stopped mid-save).
struct FileLockWait {
    std::chrono::milliseconds tellAfter{500};
    std::chrono::milliseconds giveUpAfter{3000};
};

class AtomicFile {
public:
    // Called with the finished temporary file just before the rename. Returning false abandons
    // the write the way a crash would: the temporary file stays, the old file is untouched.
    using BeforeRename = std::function<bool(const std::filesystem::path& tempFile)>;

    // Synced: the contents and the folder's new entry are on the disk before Write returns, so a
    // power cut keeps them too. Unsynced: the same atomic replace without waiting for the disk;
    // a crash or kill of the process still never leaves a half-written file (the system has the
    // data), only a crash of the system itself may lose the latest write. For throwaway folders,
    // where a sync buys nothing.
    enum class Durability { Synced, Unsynced };

    using LockWait = FileLockWait;
    // The text a failed write's error starts with when another process kept the lock.
    static constexpr std::string_view kLockTimeoutText = "another process holds ";

    // Creates missing parent folders (and, synced, syncs their parents). On failure returns false
    // and says why in *error; a failed sync of the folder after the rename is a failure too.
    // When another process keeps the lock past wait.giveUpAfter, nothing is written and *error
    // starts with kLockTimeoutText.
    static bool Write(const std::filesystem::path& file, std::string_view contents, std::string* error,
                      const BeforeRename& beforeRename = {}, Durability durability = Durability::Synced,
                      LockWait wait = {});

    // Removes temporary files left beside `file` by writes that never reached their rename; only
    // under the lock, so a write in progress elsewhere keeps its file. Returns false when another
    // process kept the lock past wait.giveUpAfter (nothing was swept).
    static bool RemoveStaleTemps(const std::filesystem::path& file, LockWait wait = {});

    static std::filesystem::path LockFileOf(const std::filesystem::path& file);

    // Renames `file` to "<file>.damaged-<n>" with the first free n, so that nothing in it is
    // lost when a new file takes its place. Returns the new name, or empty with *error set.
    static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file,
                                                          std::string* error);

    static constexpr std::string_view kTempMarker = ".tmp-";
    static constexpr std::string_view kDamagedMarker = ".damaged-";
};

}  // namespace engine
