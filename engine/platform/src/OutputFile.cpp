/*
 * Writes a file in place through one descriptor and keeps the first failure as text. After a
 * failure further writes return false at once, so a caller may do all its writes and look only at
 * what Close returns. Close is needed to learn the outcome: the destructor closes the descriptor
 * but neither flushes nor reports. Open empties an existing file and clears the old error, which
 * lets one object be used again.
 */
#include "engine/platform/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

OutputFile::~OutputFile() {
    if (m_fd >= 0) ::close(m_fd);
}

void OutputFile::Fail(const char* what) {
    if (!m_error.empty()) return;  // the first reason is the one that matters
    const int err = errno;
    m_error = std::string(what) + " " + m_path.string() + ": " +
              (err != 0 ? std::strerror(err) : "the system gave no reason");
}

bool OutputFile::Open(const std::filesystem::path& path) {
    m_path = path;
    m_error.clear();
    if (m_fd >= 0) ::close(m_fd);
    // Fail builds its reason from errno, so a value left by an earlier call must not remain.
    errno = 0;
    m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (m_fd < 0) {
        Fail("cannot open");
        return false;
    }
    return true;
}

bool OutputFile::Write(std::string_view bytes) {
    if (Failed()) return false;
    if (m_fd < 0) {
        errno = EBADF;
        Fail("cannot write");
        return false;
    }
    while (!bytes.empty()) {
        errno = 0;
        const ssize_t n = ::write(m_fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that takes nothing and gives no reason is reported as a full disk instead of
            // being tried for ever.
            if (n == 0 && errno == 0) errno = ENOSPC;
            Fail("cannot write");
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool OutputFile::Close() {
    if (m_fd < 0) return !Failed();
    // Devices and pipes take no fsync; only a regular file must reach the disk.
    struct stat st {};
    errno = 0;
    if (!Failed() && ::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode) && ::fsync(m_fd) != 0) Fail("cannot flush");
    errno = 0;
    if (::close(m_fd) != 0) Fail("cannot close");
    m_fd = -1;
    return !Failed();
}

bool OutputFile::WriteWhole(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    OutputFile out;
    const bool ok = out.Open(path) && out.Write(bytes) && out.Close();
    if (!ok && error) *error = out.Error();
    return ok;
}

}  // namespace engine
