#include "engine/platform/AtomicFile.h"
#include "engine/core/EchoText.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

std::string ErrnoText(const char* what, const std::filesystem::path& p) {
    return std::string(what) + " " + p.string() + ": " + SystemReason(errno);
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The rename is durable only once the folder's entry is on the disk too.
bool SyncFolder(const std::filesystem::path& dir, std::string* why) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (why) *why = ErrnoText("cannot open the folder", dir);
        return false;
    }
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // EINVAL: a file system without folder sync
    if (!ok && why) *why = ErrnoText("cannot flush the folder", dir);
    ::close(fd);
    return ok;
}

// Holds an exclusive lock on "<file>.lock" for its lifetime. Every write of the file, and every
// sweep of its leftovers, happens under it, so a sweep can never take the temporary file of a
// write that another process is still doing: while the sweep holds the lock, every temporary
// file left is one whose write has ended without its rename. The wait for it has a deadline.
class FileLock {
public:
    FileLock(const std::filesystem::path& file, AtomicFile::LockWait wait) {
        const std::filesystem::path lock = AtomicFile::LockFileOf(file);
        m_fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (m_fd < 0) return;
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        bool told = false;
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK) {
                Release();
                return;
            }
            const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
            if (waited >= wait.giveUpAfter) {
                Release();
                m_timedOut = true;
                m_waited = waited;
                return;
            }
            if (!told && waited >= wait.tellAfter) {
                told = true;
                Log::InfoF("Waiting for {}: another process holds it (a second copy on the same folder?)",
                           lock.string());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~FileLock() { Release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Held() const { return m_fd >= 0; }
    bool TimedOut() const { return m_timedOut; }
    std::string TimeoutText(const std::filesystem::path& file) const {
        return fmt::format("{}{} and kept it for {:.1f} s", AtomicFile::kLockTimeoutText,
                           AtomicFile::LockFileOf(file).string(),
                           static_cast<double>(m_waited.count()) / 1000.0);
    }

private:
    void Release() {
        if (m_fd >= 0) ::close(m_fd);  // releases the lock
        m_fd = -1;
    }
    int m_fd = -1;
    bool m_timedOut = false;
    std::chrono::milliseconds m_waited{0};
};

// Creates the missing folders of `dir` and, with `sync`, syncs the parent of each new one, so that
// a new folder does not vanish with a crash of the system after the file in it was written.
bool CreateFolders(const std::filesystem::path& dir, bool sync, std::string* why) {
    std::vector<std::filesystem::path> missing;
    std::error_code ec;
    for (std::filesystem::path p = dir; !p.empty() && !std::filesystem::exists(p, ec); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    if (missing.empty()) return true;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        if (why) *why = "cannot create folder " + dir.string() + ": " + ec.message();
        return false;
    }
    if (!sync) return true;
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        std::filesystem::path parent = it->parent_path();
        if (parent.empty()) parent = ".";
        if (!SyncFolder(parent, why)) return false;
    }
    return true;
}

}  // namespace

std::filesystem::path AtomicFile::LockFileOf(const std::filesystem::path& file) {
    std::filesystem::path lock = file;
    lock += ".lock";
    return lock;
}

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view contents, std::string* error,
                       const BeforeRename& beforeRename, Durability durability, LockWait wait) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };

    std::filesystem::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    std::string folderError;
    const bool sync = durability == Durability::Synced;
    if (!CreateFolders(dir, sync, &folderError)) return fail(folderError);
    const FileLock lock(file, wait);
    if (lock.TimedOut()) return fail(lock.TimeoutText(file) + "; nothing was written");

    std::string pattern = file.string() + std::string(kTempMarker) + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return fail(ErrnoText("cannot create a temporary file beside", file));
    std::filesystem::path temp(name.data());

    auto discard = [&](std::string why) {
        ::unlink(temp.c_str());
        return fail(std::move(why));
    };
    if (!WriteAll(fd, contents)) {
        std::string why = ErrnoText("cannot write", temp);
        ::close(fd);
        return discard(why);
    }
    if (sync && ::fsync(fd) != 0) {
        std::string why = ErrnoText("cannot flush", temp);
        ::close(fd);
        return discard(why);
    }
    if (::close(fd) != 0) return discard(ErrnoText("cannot close", temp));

    if (beforeRename && !beforeRename(temp)) {
        return fail("the write was abandoned before " + temp.string() + " replaced " + file.string());
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        return discard(ErrnoText("cannot rename the temporary file over", file));
    }
    if (!sync) return true;
    // The new contents are in place; only their durability is in doubt.
    const bool synced = SyncFolder(dir, error);
    PersistStorage();
    if (!synced) return fail((error ? *error : std::string()) + " (the new contents are in place)");
    return true;
}

bool AtomicFile::RemoveStaleTemps(const std::filesystem::path& file, LockWait wait) {
    std::filesystem::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    const std::string prefix = file.filename().string() + std::string(kTempMarker);
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return true;
    const FileLock lock(file, wait);
    if (lock.TimedOut()) return false;
    // Without the lock another process may be writing: its temporary file is not ours to take.
    if (!lock.Held()) return true;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) {
            std::error_code removeEc;
            std::filesystem::remove(it->path(), removeEc);
        }
    }
    return true;
}

std::optional<std::filesystem::path> AtomicFile::KeepAside(const std::filesystem::path& file,
                                                           std::string* error) {
    for (int n = 1; n < 100000; ++n) {
        std::filesystem::path aside = file;
        aside += std::string(kDamagedMarker) + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
        // link + unlink never replaces an existing file, unlike rename.
        if (::link(file.c_str(), aside.c_str()) == 0) {
            ::unlink(file.c_str());
            return aside;
        }
        if (errno == EEXIST) continue;
        // Some file systems have no hard links; the existence check above must do.
        if (::rename(file.c_str(), aside.c_str()) == 0) return aside;
        if (error) *error = ErrnoText("cannot move aside", file);
        return std::nullopt;
    }
    if (error) *error = "no free name to move " + file.string() + " aside";
    return std::nullopt;
}

}  // namespace engine
