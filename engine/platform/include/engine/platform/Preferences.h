#pragma once
// Persistent integer values under string keys, kept in one small text file in the data folder:
//
//   # Preferences: one key=value a line
//   volume=8
//
// Every change is written through at once with an atomic replace. A damaged file is reported
// once and every line of it that still reads is kept (a cut-off last line loses only itself);
// the damaged file is moved aside (prefs.txt.damaged-<n>) as soon as the damage is found and the
// lines that read are written back, so nothing that was saved is ever lost and the next start
// finds a clean file. An empty file is an empty save. A file that is
// there but cannot be read at all (permission, an I/O error, a folder or FIFO in its place) is
// not damaged: it is left as it is, the values live in memory for the run, and nothing is
// written over it. A leading UTF-8 byte-order mark is ignored. When another process keeps the
// file's lock past the wait's deadline (a second copy on the same folder, stopped mid-save), the
// values read are used and nothing more is saved this run. Main thread only.

#include "engine/core/EngineSystem.h"
#include "engine/platform/AtomicFile.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Preferences : public EngineSystem {
public:
    static constexpr std::string_view kFileName = "prefs.txt";

    // Uses DataFolder::Resolve(): the XDG data home.
    Preferences();
    // `directory` is the data folder; it is created on the first write if missing. A throwaway
    // folder may take its writes unsynced (see AtomicFile::Durability).
    explicit Preferences(std::filesystem::path directory,
                         AtomicFile::Durability durability = AtomicFile::Durability::Synced,
                         AtomicFile::LockWait lockWait = {});

    bool HasKey(std::string_view key) const;
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    // Keys may not be empty, contain '=', a line break or a NUL byte, begin with '#' or have
    // spaces at either end (they would not read back the same); such a key is refused and logged.
    void SetInt(std::string_view key, int32_t value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes the current values; each change already does, so this matters only to retry a
    // write that failed. Returns whether the file now holds every value.
    bool Save();

    const std::filesystem::path& FilePath() const { return m_file; }

    // Locked: another process kept the lock at start-up; nothing is saved this run.
    enum class LoadOutcome { Clean, Damaged, Unreadable, Locked };
    // How the file read at start-up; with LoadProblem() saying what was wrong (as logged).
    LoadOutcome GetLoadOutcome() const { return m_outcome; }
    const std::string& LoadProblem() const { return m_problem; }

    // Failure injection for tests: runs before each write's rename (see AtomicFile::BeforeRename).
    void SetBeforeRenameHook(AtomicFile::BeforeRename hook) { m_beforeRename = std::move(hook); }

    static bool IsValidKey(std::string_view key);

private:
    void Load();
    bool WriteThrough();
    void StopSavingForTheLock(std::string_view why);

    std::filesystem::path m_file;
    std::map<std::string, int32_t, std::less<>> m_values;
    AtomicFile::BeforeRename m_beforeRename;
    AtomicFile::Durability m_durability = AtomicFile::Durability::Synced;
    AtomicFile::LockWait m_lockWait;
    bool m_fileIsDamaged = false;  // the file on disk must be kept aside before it is replaced
    bool m_unsaved = false;        // the last write failed: memory is ahead of the file
    bool m_writeBlocked = false;   // the file could not be read: never write over it
    bool m_lockedOut = false;      // another process kept the lock: saving has stopped
    bool m_toldBlocked = false;
    LoadOutcome m_outcome = LoadOutcome::Clean;
    std::string m_problem;
};

}  // namespace engine
